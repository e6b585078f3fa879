/*
 * Moves and breaks the loose ice of the fight and runs the smash. Pieces drift round the ring,
 * bounce, and end by splitting in two or, below a set size, in mere effects; contacts change only
 * their speed, life and counter, and the next Update acts on that. The smash aims, flies, may
 * carry the player, strikes and ends, and while it flies its state word marks it as a breaker to
 * other ice. Sparkle rings are decoration that their owners steer through PlaceIceRing and
 * EndIceRing. Whoever locks the player's buttons releases them at the latest on deletion.
 */
#include "bosses/eternal2/eternal2_ice.h"

#include <algorithm>
#include <cmath>

#include "bosses/eternal2/eternal2_parts.h"
#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

using nobra::Vec2;

constexpr uint32_t kWordIce = 0x00C30088;
// During the pass over the objects the piece is also a struck body, so the
// ice swords and the smash (which react to 0x4) meet it.
constexpr uint32_t kWordIceAmongObjects = 0x00C3008C;
constexpr float kIceDepth = 0.59f;
constexpr float kIceFlightDepth = 0.4f;
constexpr float kRestitution = 0.8f;
constexpr float kMaxFallSpeed = 19;
constexpr int32_t kShatterPieces = 4;
constexpr int32_t kEffectFrames = 30;

constexpr int32_t kSePower = 27;
constexpr int32_t kSeCrash = 29;
constexpr int32_t kSeIce = 34;
constexpr int32_t kSeOpen = 48;

constexpr float kRingDepth = 0.4f;
constexpr int32_t kRingStartFactor = 40;
constexpr int32_t kRingTightFactor = 10;
constexpr int32_t kRingTurnFrames = 240;

constexpr uint32_t kWordBladeFlying = 0x008100A8;
constexpr uint32_t kWordBladeStruck = 0x00010028;
constexpr float kSmashDepth = 0.4f;
constexpr int32_t kAimFrames = 50;
constexpr int32_t kBurstFrame = 30;
constexpr int32_t kStruckFrames = 30;
constexpr int32_t kEndFrames = 30;
constexpr float kTipReach = 85;
// The player rides 15 behind the tip that feels for walls, so the wall is met before he is carried
// into it.
constexpr float kRiderReach = 70;

nobra::Sprite* SpriteAt(uint32_t index) { return nobra::GetSprite(static_cast<int32_t>(index)); }

// A unit vector along (dx, dy); a zero length gives the fixed `fallback`.
PlanePoint UnitOr(float dx, float dy, PlanePoint fallback) {
  const float len = std::sqrt(dx * dx + dy * dy);
  // Negated so that a NaN length takes the fallback as well as zero; a length that overflowed to
  // infinity takes it too.
  if (!(len > 0) || !std::isfinite(len)) return fallback;
  return {dx / len, dy / len};
}

}  // namespace

// ---------------------------------------------------------------- pieces

BOSS_ETERNAL2_ICE::BOSS_ETERNAL2_ICE(float worldX, float worldY, ObjRef owner, float startVx, float startVy,
                                     float pieceSize, int32_t flag)
    : BOSS_ETERNAL2_ICEHIT(1), boss(owner), size(pieceSize) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  // Refuses zero, negative and NaN sizes before a sprite is taken: the pushes and Split divide by
  // the mass, so it must stay above zero.
  if (!(pieceSize > 0)) {
    alive = 0;
    return;
  }
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    alive = 0;
    return;
  }
  mainSprite = static_cast<uint32_t>(index);
  hitSprites[0] = mainSprite;
  x = worldX;
  y = worldY;
  life = 40;
  power = 20;
  counter = -10;  // no contacts for the first ten frames
  state = flag == 0 ? kIceFree : kIceFixed;
  halfWidth = halfHeight = size / 2;
  vx = startVx;
  vy = startVy;
  // ShatterInto and Split pass the square root of an area, so squaring gives that area back as the
  // mass and the total is kept through a split.
  mass = size * size;
  const int32_t look = RandomIceLook();
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kIceDepth};
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, look, kWordIce, 1);
  SetSpriteAngle(s, at.angle + RandUnit() * kTwoPi);
  const float k = size * at.scale / 20;
  s.scale = {k, k};
  if (flag == 0) s.spin = (RandUnit() - 0.5f) * kTwoPi / 240;
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  StartEffectSound(kSeIce);
}

void BOSS_ETERNAL2_ICE::Update() {
  // Set before the lifetime test, so a dead boss or a spent life breaks the piece in this same
  // frame. Halves born of a split meet the test on their own first Update and, while the boss
  // counts as dead, go on splitting until they are below kSplitSize.
  if (Eternal2State(boss) == kEternal2Dead || life <= 0) counter = kBreakNow;
  if (counter >= kLifeFrames) {
    if (size < kSplitSize)
      Shatter();
    else
      Split();
    alive = 0;
  }
  x = WrapIntoRing(x + vx, static_cast<float>(RingCircumference()));
  y += vy;
  vy = std::clamp(vy, -kMaxFallSpeed, kMaxFallSpeed);
  // Past the map's rows (or thrown to a non-finite place) there is nothing
  // to bounce on: the piece ends there.
  if (OutsideMapRows(y) || !std::isfinite(x)) {
    alive = 0;
    return;
  }
  // Only the vertical speed turns: a vy of 5 leaves as -4, while vx is kept and the piece goes on
  // round the ring.
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMYSHOT); hit.hit) {
    y += hit.pushOutY;
    vy *= -kRestitution;
  }
  if (nobra::Sprite* s = SpriteAt(mainSprite)) {
    const RingPoint at = ProjectToRing(x, y);
    s->pos = {at.screenX, at.screenY, kIceFlightDepth};
    const float k = size * at.scale / 20;
    s->scale = {k, k};
  }
  counter += 1;
}

void BOSS_ETERNAL2_ICE::Split() {
  // The parts take between 0.4 and 0.6 of the mass. A piece of 40 cut in the middle gives two of
  // 28.3 (mass 800 each), set 40 apart so they do not overlap and, at a draw of 0.5, parting at
  // 0.3 each on top of its own speed.
  const float f = (RandUnit() - 0.5f) * 0.2f + 0.5f;
  const float a = RandUnit() * kTwoPi;
  const float v = (RandUnit() + 0.3f) * 600 / mass;
  const float reach = size / 2;
  const float areas[2] = {mass * f, mass * (1 - f)};
  for (int32_t k = 0; k < 2; ++k) {
    const float b = k == 0 ? a : a + kPi;
    SpawnObject<BOSS_ETERNAL2_ICE>(x + reach * std::sin(b), y + reach * std::cos(b), boss, vx + v * std::sin(b),
                                   vy + v * std::cos(b), std::sqrt(areas[k]), 0);
  }
}

void BOSS_ETERNAL2_ICE::Shatter() const {
  const nobra::Sprite* own = SpriteAt(mainSprite);
  if (!own) return;
  const float q = own->scale.x;
  // Four copies at about half the scale cover roughly the area of the piece itself. They are
  // effects, not objects, and their speed runs down to zero just as their 30 frames end.
  for (int32_t n = 0; n < kShatterPieces; ++n) {
    nobra::Sprite* piece = SpawnEffectCopy(mainSprite, kEffectFrames);
    if (!piece) continue;
    nobra::SetSpriteDef(*piece, RandomIceLook());
    piece->spin = 0;
    SetSpriteAngle(*piece, RandUnit() * kTwoPi);
    const float v = RandUnit() * 5 * q;
    piece->speed = v;
    piece->speedDelta = -v / kEffectFrames;
    piece->speedTarget = 0;
    nobra::FadeSpriteAlpha(*piece, kEffectFrames, 1, 0);
    SetAdditive(*piece);
    const float k = ((RandUnit() - 0.5f) * 0.1f + 0.5f) * q;
    piece->scale = {k, k};
  }
}

void BOSS_ETERNAL2_ICE::TestContacts() {
  if (counter < 0) return;
  nobra::Sprite* s = SpriteAt(mainSprite);
  if (!s) return;
  // Written anew each time, because the pass over the objects below leaves its extra bit set.
  s->collisionWord = kWordIce;
  TestSpriteAgainstPlayer(*this, mainSprite, ContactReply::Both);
  s->collisionWord = kWordIceAmongObjects;
  TestSpriteAgainstObjects(*this, mainSprite, ContactReply::Both);
}

// A reflection off the player with restitution 0.8, only while the piece
// moves toward him.
void BOSS_ETERNAL2_ICE::BounceOffPlayer(float dx, float dy) {
  // With the player 30 to the right and a speed of (2, 1), r is 60 and d2 is 900, so vx loses 30 *
  // 1.8 * 60 / 900 = 3.6 and becomes -1.6 while vy stays 1.
  const float r = dx * vx + dy * vy;
  const float d2 = dx * dx + dy * dy;
  if (!(r > 0) || !(d2 > 0)) return;
  vx -= dx * (1 + kRestitution) * r / d2;
  vy -= dy * (1 + kRestitution) * r / d2;
}

// Along the line of centres: free ice against free ice exchanges momentum,
// free ice against fixed ice reflects (the fixed one never moves). Two
// centres on one point part along a fixed axis, the lower table slot
// toward smaller x, so the pair agrees on it.
void BOSS_ETERNAL2_ICE::Collide(BOSS_ETERNAL2_ICEHIT& other) {
  if (!(state & kIceFree)) return;
  const bool otherFree = other.state & kIceFree;
  const bool otherFixed = other.state & kIceFixed;
  if (!otherFree && !otherFixed) return;
  const float fallback = tableSlot < other.tableSlot ? 1.0f : -1.0f;
  const PlanePoint n = UnitOr(WrapDeltaX(x, other.x), other.y - y, {fallback, 0});
  const float u1 = vx * n.x + vy * n.y;
  const float u2 = other.vx * n.x + other.vy * n.y;
  // Parting or level speeds change nothing. Since a collision of free pieces leaves them parting
  // at 0.8 of the closing speed, a second call from the other piece's side in the same frame ends
  // here.
  if (!(u1 - u2 > 0)) return;
  const float m1 = mass;
  const float m2 = other.mass;
  // Equal masses with u1 = 2 and u2 = 0 give u2After 1.8 and u1After 0.2. A piece of mass 400 at
  // speed 2 meeting a resting block of 3600 gives 0.36 and -1.24, and only the piece takes its
  // change.
  const float u2After = u2 + (1 + kRestitution) * m1 * (u1 - u2) / (m1 + m2);
  const float u1After = u2After - kRestitution * (u1 - u2);
  vx += (u1After - u1) * n.x;
  vy += (u1After - u1) * n.y;
  if (otherFree) {
    other.vx += (u2After - u2) * n.x;
    other.vy += (u2After - u2) * n.y;
  }
}

void BOSS_ETERNAL2_ICE::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t w = CollisionWordOf(otherSprite);
  // Toward the player.
  const float px = WrapDeltaX(x, gamePlayer.x);
  const float py = gamePlayer.y - y;
  if (w & kCatPlayerBody) BounceOffPlayer(px, py);
  // Small pieces are pushed harder.
  const float m = 1000 / mass;
  // m is 2.5 for a piece of 20 and 0.625 for one of 40. Slash and force field push it away from
  // the player by all of m, the seal breaker by half; the cross pushes away from itself by half,
  // the knife along its own flight by 0.3, and a stamp straight down. An unlisted kind pushes
  // nothing but still costs life.
  if (w & kCatPlayerAttack) {
    const PlanePoint away = UnitOr(-px, -py, {0, -1});
    auto push = [&](PlanePoint dir, float amount) {
      vx += amount * dir.x;
      vy += amount * dir.y;
    };
    switch (other->attackKind()) {
      case kAttackStamp:
        vy += 0.3f * m;
        break;
      case kAttackSlash:
      case kAttackForceField:
        push(away, m);
        break;
      case kAttackKnife: {
        const nobra::Sprite* knife = SpriteAt(otherSprite);
        const float g = (knife ? knife->angle : 0) - RingAngleAt(other->x);
        push({std::sin(g), std::cos(g)}, 0.3f * m);
        break;
      }
      case kAttackCross:
        push(UnitOr(WrapDeltaX(other->x, x), y - other->y, {0, -1}), 0.5f * m);
        break;
      case kAttackSealBreaker:
        push(away, 0.5f * m);
        break;
      default:
        break;
    }
    // At zero or below, the next Update overrides the wait set here with kBreakNow, so the last
    // hit breaks the piece without delay.
    life -= other->power;
    // No contacts until the attack's re-hit interval is over; its five
    // seconds start again.
    counter = -other->life;
  }
  if (w & kCatIce) {
    // Ice of other classes gives null and exchanges no momentum, yet its state bits below can
    // still make it a breaker.
    if (auto* ice = dynamic_cast<BOSS_ETERNAL2_ICEHIT*>(other)) Collide(*ice);
    const int32_t breaker = other->state & (kIceLightBreaker | kIceHeavyBreaker);
    if (breaker) {
      // Along the breaker's flight, in world terms.
      const nobra::Sprite* picture = SpriteAt(other->mainSprite);
      const float g = (picture ? picture->angle : 0) - RingAngleAt(other->x);
      const float k = (breaker & kIceHeavyBreaker) ? 1.2f : 0.6f;
      // The push outlives the piece: Split hands vx and vy to both halves, so they fly on with the
      // blow. A piece of 20 gets 3 from the heavy breaker and 1.5 from the light one.
      vx += k * m * std::sin(g);
      vy += k * m * std::cos(g);
      counter = kBreakNow;
    }
  }
}

// ---------------------------------------------------------------- rings

BOSS_ETERNAL2_ICERING::BOSS_ETERNAL2_ICERING(float screenX, float screenY, float angle, float radiusX, float radiusY) {
  if (!AcquireMainSprite()) return;
  nobra::Sprite& centre = nobra::SpritePool[mainSprite];
  nobra::CurrentPos = {screenX, screenY, kRingDepth};
  nobra::InitSprite(centre, kDefInvisibleCircle, 0, 0);
  SetSpriteAngle(centre, angle);
  const float k = RingScaleAtPlanePoint(screenX, screenY);
  centre.scale = {k, k};
  const PlanePoint w = ScreenToWorld(screenX, screenY);
  x = w.x;
  y = w.y;
  nobra::ComputeSpriteTransform(centre, true);
  halfWidth = radiusX;
  halfHeight = radiusY;
  life = kRingStartFactor;
  // The sparkles are children of the centre sprite, so their positions are offsets from it and
  // moving the centre carries the whole ring. They start at alpha 0, and Update places them anew
  // each frame.
  for (int32_t k2 = 0; k2 < kSparkles; ++k2) {
    int32_t index = 0;
    if (!SpawnEffect(0, &index)) continue;
    const float a = static_cast<float>(k2) * kTwoPi / kSparkles;
    const int32_t def = RandUnit() < 0.5f ? kDefSparkle : kDefSparkle2;
    const float ox = (RandUnit() - 0.5f) * radiusX / 20;
    const float oy = (RandUnit() - 0.5f) * radiusY / 5;
    nobra::CurrentPos = {3 * radiusX * std::sin(a) + ox, 3 * radiusY * std::cos(a) + oy, 0.1f * std::cos(a)};
    nobra::Sprite& s = nobra::SpritePool[index];
    nobra::InitSprite(s, def, 0, 1);
    SetSpriteAngle(s, 20 * kPi / 180);
    SetAdditive(s);
    s.color.a = 0;
    s.fadeFrames = 0;
    const float size = RandUnit() * 0.4f + 0.4f;
    s.scale = {size, size};
    s.parent = static_cast<int32_t>(mainSprite);
    sparkles[static_cast<size_t>(k2)] = static_cast<uint32_t>(index);
    sparkleSerials[static_cast<size_t>(k2)] = s.serial;
    offsetX[static_cast<size_t>(k2)] = ox;
    offsetY[static_cast<size_t>(k2)] = oy;
  }
}

BOSS_ETERNAL2_ICERING::~BOSS_ETERNAL2_ICERING() {
  for (size_t k = 0; k < sparkles.size(); ++k) {
    nobra::Sprite* s = SpriteAt(sparkles[k]);
    // An effect slot may have been given to another effect meanwhile; the serial tells whether the
    // sprite is still this ring's own.
    if (s && s->active && s->serial == sparkleSerials[k]) s->active = 0;
  }
}

void BOSS_ETERNAL2_ICERING::Update() {
  if (state == 0) {
    if (life > kRingTightFactor) life -= 1;
  } else {
    life += 1;
    if (life >= kRingStartFactor) alive = 0;
  }
  // life counts from 40 down to 10, so reach goes from 4 to 1, and alpha is 0 at life 30 and 2/3
  // at 10: nothing shows for the first ten frames. Once ended, the ring runs the same way back
  // from wherever life stands.
  const float reach = static_cast<float>(life) / 10;
  const float alpha = static_cast<float>(30 - life) / 30;
  for (size_t k = 0; k < sparkles.size(); ++k) {
    nobra::Sprite* s = SpriteAt(sparkles[k]);
    if (!s || !s->active || s->serial != sparkleSerials[k]) continue;
    const float phi =
        static_cast<float>(counter) * kTwoPi / kRingTurnFrames + static_cast<float>(k) * kTwoPi / kSparkles;
    s->pos = {halfWidth * reach * std::sin(phi) + offsetX[k], halfHeight * reach * std::cos(phi) + offsetY[k],
              0.1f * std::cos(phi)};
    s->fadeFrames = 0;
    s->color.a = alpha;
  }
  counter += 1;
}

void PlaceIceRing(const ObjRef& ring, float screenX, float screenY, float angle) {
  OBJ_STATUS* r = ring.get();
  if (!r) return;
  nobra::Sprite* centre = SpriteAt(r->mainSprite);
  if (!centre) return;
  centre->pos = {screenX, screenY, kRingDepth};
  SetSpriteAngle(*centre, angle);
  const float k = RingScaleAtPlanePoint(screenX, screenY);
  centre->scale = {k, k};
}

void EndIceRing(ObjRef& ring) {
  // Only asks the ring to open out and fade; its own Update then clears alive. Dropping the ref at
  // once turns later PlaceIceRing and EndIceRing calls on it into no-ops.
  if (OBJ_STATUS* r = ring.get()) r->state = 1;
  ring.reset();
}

// ---------------------------------------------------------------- smash

void PinPlayer(float worldX, float worldY) {
  MY_STATUS& p = gamePlayer;
  p.velocityX = 0;
  p.velocityY = -1;
  p.x = worldX;
  p.y = worldY;
  p.knockTimer = -1;
  p.moveFlags = (p.moveFlags | kMoveHurt) & ~kMoveHurtLanded;
}

// Called by the destructors of the coffin and the smash. A smash that is still carrying him when
// the coffin is deleted sets the lock again in its next CarryPlayer.
void DeleteIceAttack() { gamePlayer.scriptedInput = 0; }

BOSS_ETERNAL2_ICESMASH::BOSS_ETERNAL2_ICESMASH(float worldX, float worldY, ObjRef owner)
    : WithHitTimers<ESHOT_OBJ>(2), boss(owner) {
  stunFrames = 1;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  x = worldX;
  y = worldY;
  life = 200;
  power = 20;
  hitCooldown = 1;
  halfWidth = halfHeight = 20;
  const RingPoint at = ProjectToRing(x, y);
  const float s = at.scale;
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  nobra::CurrentPos = {at.screenX, at.screenY, kSmashDepth};
  nobra::InitSprite(picture, kDefE2Smash, 0, 1);
  SetSpriteAngle(picture, at.angle);
  // Both axes settle at 1.5 after 30 steps, 30 * 0.05 across and 4.5 - 30 * 0.1 along, about when
  // Aim fires its burst at kBurstFrame.
  nobra::SetSpriteScale(picture, Vec2{0, 4.5f * s}, Vec2{0.05f * s, -0.1f * s}, Vec2{1.5f * s, 1.5f * s});
  nobra::SetSpriteBlend(picture, 1);
  nobra::ComputeSpriteTransform(picture, true);
  for (size_t i = 0; i < 4; ++i) {
    const PlanePoint p = PointOfSprite(picture, 0, 20 + 20 * static_cast<float>(i));
    const bool small = i == 0 || i == 3;
    rings[i] = ObjRef::Of(
        SpawnObject<BOSS_ETERNAL2_ICERING>(p.x, p.y, picture.angle, small ? 40.0f : 60.0f, small ? 10.0f : 15.0f));
  }
  for (size_t i = 4; i < 6; ++i) {
    const float turn = i == 4 ? kPi / 4 : -kPi / 4;
    rings[i] = ObjRef::Of(
        SpawnObject<BOSS_ETERNAL2_ICERING>(picture.pos.x, picture.pos.y, picture.angle + turn, 60.0f, 15.0f));
  }
  const int32_t bladeIndex = nobra::AllocSprite();
  if (bladeIndex == 0) {
    alive = 0;
    return;
  }
  hitSprites[1] = static_cast<uint32_t>(bladeIndex);
  nobra::Sprite& b = nobra::SpritePool[bladeIndex];
  nobra::CurrentPos = {0, 45, 0};
  // The blade is an invisible child lying ahead of the picture. Its collision word stays 0 through
  // the aiming, so it strikes nothing until Aim ends.
  nobra::InitSprite(b, kDefInvisibleCapsule, 0, 0);
  b.parent = static_cast<int32_t>(mainSprite);
  b.scale = {5, 20};
  nobra::FadeSpriteAlpha(b, 0, 0, 0);
  nobra::ComputeSpriteTransform(b, true);
  StartEffectSound(kSePower);
}

BOSS_ETERNAL2_ICESMASH::~BOSS_ETERNAL2_ICESMASH() { DeleteIceAttack(); }

void BOSS_ETERNAL2_ICESMASH::FollowAxisRings(const nobra::Sprite& picture) {
  for (size_t i = 0; i < 4; ++i) {
    const PlanePoint p = PointOfSprite(picture, 0, 20 + 20 * static_cast<float>(i));
    PlaceIceRing(rings[i], p.x, p.y, picture.angle);
  }
}

void BOSS_ETERNAL2_ICESMASH::FollowCrossedRings(const nobra::Sprite& picture) {
  const PlanePoint at = PointOfSprite(picture, 0, 0);
  PlaceIceRing(rings[4], at.x, at.y, picture.angle + kPi / 4);
  PlaceIceRing(rings[5], at.x, at.y, picture.angle - kPi / 4);
}

void BOSS_ETERNAL2_ICESMASH::Glow() const {
  if (counter % 2 != 0) return;
  const nobra::Sprite* picture = SpriteAt(mainSprite);
  if (!picture) return;
  const int32_t index = SpawnEffectSprite(3, kDefGlow, 1, {0, 0, 0});
  if (!index) return;
  nobra::Sprite& g = nobra::SpritePool[index];
  g.parent = static_cast<int32_t>(mainSprite);
  const float k = ((counter & 0x2) ? 6.0f : 3.0f) * picture->scale.x / 3;
  g.scale = {k, k};
  SetAdditive(g);
}

void BOSS_ETERNAL2_ICESMASH::Update() {
  // The mode test lets this happen once; without it counter would fall back to 0 each frame and
  // End would never finish.
  if (Eternal2State(boss) == kEternal2Dead && mode != kEnding) {
    mode = kEnding;
    counter = 0;
  }
  nobra::Sprite* picture = SpriteAt(mainSprite);
  if (!picture) {
    alive = 0;
    return;
  }
  switch (mode) {
    case kEnding:
      End();
      return;
    case kAiming:
      Aim();
      return;
    case kFlying:
    case kCarrying:
      Fly();
      break;
    default:
      break;
  }
  if (mode == kStruck) Strike();
}

void BOSS_ETERNAL2_ICESMASH::Aim() {
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  SetSpriteAngle(picture, PlaneAngleBetween(mainSprite, kPlayerPictureSprite));
  nobra::ComputeSpriteTransform(picture, true);
  FollowAxisRings(picture);
  FollowCrossedRings(picture);
  if (counter == kBurstFrame) {
    for (int32_t j = 0; j < 32; ++j) {
      const float b = static_cast<float>(j) * kTwoPi / 32;
      const int32_t index = SpawnEffectSprite(30, kDefStreak, 1, {40 * std::sin(b), 40 * std::cos(b), -0.1f});
      if (!index) continue;
      nobra::Sprite& streak = nobra::SpritePool[index];
      streak.parent = static_cast<int32_t>(mainSprite);
      streak.vel = {std::sin(b), std::cos(b), 0};
      SetSpriteAngle(streak, b);
      nobra::SetSpriteScale(streak, Vec2{4, 1}, Vec2{0, -1.0f / 32}, Vec2{4, 0});
      nobra::FadeSpriteAlpha(streak, 30, 0.5f, 0);
      SetAdditive(streak);
    }
    StartEffectSound(kSeIce);
  }
  if (counter > kBurstFrame) Glow();
  counter += 1;
  if (counter == kAimFrames) {
    for (size_t i = 0; i < 4; ++i) EndIceRing(rings[i]);
    mode = kFlying;
    counter = 0;
    speed = kFlightSpeed;
    // From here on, pieces and the coffin treat contact with it as a breaking blow; Fly clears the
    // bit again on impact.
    state = kIceHeavyBreaker;
    if (nobra::Sprite* b = SpriteAt(blade())) b->collisionWord = kWordBladeFlying;
    StartEffectSound(kSeOpen);
  }
}

void BOSS_ETERNAL2_ICESMASH::Fly() {
  nobra::Sprite& picture = nobra::SpritePool[mainSprite];
  FollowCrossedRings(picture);
  // In flight the sprite leads: it moves across the screen by its own speed, and the world
  // position is read back from it.
  const PlanePoint at = ScreenToWorld(picture.pos.x, picture.pos.y);
  x = at.x;
  y = at.y;
  const PlanePoint tipOnScreen = PointOfSprite(picture, 0, kTipReach);
  const PlanePoint tip = ScreenToWorld(tipOnScreen.x, tipOnScreen.y);
  // Beyond the map's rows (or at the ring's centre, where the inverse
  // projection is not finite) it strikes as on a wall, so it never carries
  // the player away for good.
  MapHit hit;
  gameMap.QueryMapAtPoint(hit, tip.x, tip.y, CHIP_ENEMY);
  const bool offMap = OutsideMapRows(tip.y) || !std::isfinite(tip.x);
  if (hit.chip || offMap) {
    speed = 0;
    mode = kStruck;
    // The increment further down makes this 0, the value at which Strike deals its blow, and
    // Update calls Strike in this same frame.
    counter = -1;
    state = 0;
    if (nobra::Sprite* b = SpriteAt(blade())) b->collisionWord = kWordBladeStruck;
    StartEffectSound(kSeCrash);
    SCREEN_QUAKE = {4, 30};
    if (hit.chip) y += hit.pushOutY;
  }
  // Ring scale changes with height, so size and screen speed are taken from it anew each frame.
  // The cleared deltas end the growth begun in the constructor.
  const float s = RingScaleAt(y);
  picture.scale = {1.5f * s, 1.5f * s};
  picture.scaleDelta = {0, 0};
  picture.speed = speed * s;
  picture.speedDelta = picture.speedTarget = 0;
  counter += 1;
  if (nobra::Sprite* trail = SpawnEffectCopy(mainSprite, 30)) {
    nobra::SetSpriteColor(*trail, {64 / 255.0f, 64 / 255.0f, 1, 1}, 30,
                          nobra::ColorRGBA{64 / 255.0f, 64 / 255.0f, 1, 0});
    trail->vel = {0, 0, 0.001f};
    trail->speed = trail->speedDelta = trail->speedTarget = 0;
    const Vec2 q = trail->scale;
    nobra::SetSpriteScale(*trail, std::nullopt, Vec2{q.x / 30, q.y / 30}, Vec2{2 * q.x, 2 * q.y});
    SetAdditive(*trail);
  }
  Glow();
  if (mode == kCarrying) {
    if (nobra::Sprite* b = SpriteAt(blade())) b->collisionWord = kWordBladeStruck;
    CarryPlayer(picture);
  }
}

void BOSS_ETERNAL2_ICESMASH::CarryPlayer(const nobra::Sprite& picture) const {
  const PlanePoint rider = PointOfSprite(picture, 0, kRiderReach);
  const PlanePoint at = ScreenToWorld(rider.x, rider.y);
  MY_STATUS& p = gamePlayer;
  PinPlayer(std::isfinite(at.x) ? WrapIntoRing(at.x, static_cast<float>(RingCircumference())) : p.x,
            std::isfinite(at.y) ? at.y : p.y);
  p.scriptedInput = kScriptedButtons;
  // Renewed every frame to cover him on the way; Strike sets it to 0 so that its own blow lands.
  p.invulnFrames = 2;
}

void BOSS_ETERNAL2_ICESMASH::Strike() {
  // Power rises from 20 to 50 and the knock-back is set before OnContact hands this object to
  // TakeHit. mode is already kStruck, so OnContact cannot start a carry again.
  if (counter == 0) {
    power = 50;
    knockbackX = 10;
    knockbackY = -14;
    stunFrames = 60;
    gamePlayer.scriptedInput = 0;
    gamePlayer.invulnFrames = 0;
    // The impact strikes him wherever he is, carried or not.
    OnContact(&gamePlayer, blade(), kPlayerHitSprite);
  }
  // TestContacts spends this one and returns, so setting it each frame keeps the contact tests off
  // after the impact.
  hitCooldown = 1;
  counter += 1;
  if (counter == kStruckFrames) {
    mode = kEnding;
    counter = 0;
  }
}

void BOSS_ETERNAL2_ICESMASH::End() {
  hitCooldown = 1;
  flashFrames = 0;
  counter += 1;
  if (counter == 1) {
    nobra::Sprite& picture = nobra::SpritePool[mainSprite];
    picture.speed = picture.speedDelta = picture.speedTarget = 0;
    nobra::SetSpriteColor(picture, {1, 1, 1, 1}, kEndFrames, nobra::ColorRGBA{0, 0, 0, 1});
    const float q = picture.scale.x;
    nobra::SetSpriteScale(picture, std::nullopt, Vec2{-q / kEndFrames, q / 15}, Vec2{0, 4 * q});
    // After a flight the first four refs are already empty; when the boss falls during the aiming,
    // all six are still set and their rings are ended here.
    for (ObjRef& ring : rings) EndIceRing(ring);
  }
  if (counter == kEndFrames) alive = 0;
}

void BOSS_ETERNAL2_ICESMASH::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  if (!other || !(CollisionWordOf(otherSprite) & kCatPlayerBody)) return;
  SpawnPlayerSparks();  // with its sound
  gamePlayer.TakeHit(this, kPlayerHitSprite, ownSprite);
  if (mode == kFlying) mode = kCarrying;
}

// Only its own reaction: whatever it touches reacts in its own test.
void BOSS_ETERNAL2_ICESMASH::TestContacts() {
  if (hitCooldown != 0) {
    hitCooldown -= 1;
    return;
  }
  for (uint32_t i = 0; i < hitSpriteCount; ++i) {
    TestSpriteAgainstPlayer(*this, hitSprites[i], ContactReply::Own);
    TestSpriteAgainstObjects(*this, hitSprites[i], ContactReply::Own);
  }
}
