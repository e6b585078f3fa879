/*
 * Blades that fly along joined curves over the ring, the marks they leave, and a strike that
 * reaches round the whole ring. A slash follows a curve for 32 frames, then NextArc chains on
 * another, until its time is up or the director leaves the round. The marks it spawns live on
 * without it: their counter starts below zero, at 0 they open into a splash, and after their
 * harmful time they fade. The strike works alone, following the player's height, then holding it,
 * then hitting. In marks and strike, state says whether contact can hurt.
 */
#include "bosses/morvecore/morvecore_magenta.h"

#include <algorithm>
#include <cmath>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_parts.h"
#include "core/world/bursts.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "player/my_status.h"

using namespace morvecore;

namespace {

constexpr float kDepth = 0.4f;
constexpr int32_t kArcFrames = 32;
constexpr int32_t kSlashFrames = 600;
constexpr int32_t kSlash2Frames = 96;
constexpr float kCopySpacing = 240;
constexpr int32_t kDefCapsule = 301;
constexpr int32_t kDefGlow = 302;   // + colour kind
constexpr int32_t kDefSpark = 336;  // + colour kind
constexpr uint32_t kWordSplash = 0x10028;
// All trail marks of one long slash are timed against this count. It must stay above
// kSlash2Frames, or late marks would start past zero and not open.
constexpr int32_t kTrailDelay = 128;

constexpr int32_t kSeNeedle = 16;
constexpr int32_t kSeSlash = 34;
constexpr int32_t kSeThunder = 36;
constexpr int32_t kSeSpark = 41;

constexpr int32_t kStrikeAt = 280;
// The strike's height is fixed from here on, which leaves the player 40 frames to get away before
// frame 280.
constexpr int32_t kFollowFrames = 240;

void SetUpBlade(ESHOT_OBJ& blade, int32_t power) {
  blade.power = power;
  blade.knockbackX = 8;
  blade.knockbackY = -8;
  blade.stunFrames = 60;
}

}  // namespace

// ---- The slashes' arc and blade ---------------------------------------------------

MorvecoreSlash::MorvecoreSlash(uint32_t hitSpriteCount, float sx, float sy, BOSS_MORVECORE* owner, float extraControlY,
                               int32_t def, uint32_t word)
    : ESHOT_OBJ(hitSpriteCount), director(ObjRef::Of(owner)) {
  start = {sx, sy};
  const float r = (RandUnit() + 1) * 40 + 40;
  const float a = RandUnit() * kTwoPi;
  control = {sx + r * std::sin(a), sy + r * std::cos(a) + extraControlY};
  const OBJ_STATUS& probe = gamePlayer.hurtProbe;
  end = {sx + WrapDeltaX(sx, probe.x) / 2, (probe.y + sy) / 2};
  x = sx;
  y = sy;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  const RingPoint s0 = ProjectToRing(start.x, start.y);
  const RingPoint q = ProjectToRing(control.x, control.y);
  nobra::CurrentPos = {s0.screenX, s0.screenY, kDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, def, word, 1);
  // A curve leaves its start towards its control point, so the blade is first turned that way.
  SetSpriteAngle(s, std::atan2(q.screenX - s0.screenX, q.screenY - s0.screenY));
  s.scale = {2 * s0.scale, 2 * s0.scale};
  SetAdditive(s);
  SetUpBlade(*this, 20);
  StartEffectSound(kSeSlash);
}

bool MorvecoreSlash::RoundGoesOn() {
  if (StateWithin(FightStateOf(director), 60, 62)) return true;
  alive = 0;
  return false;
}

// A quadratic Bezier curve written with differences, so that each leg can take the short way over
// the ring's seam. f = 0 gives the start and f = 1 the end; heights 0, 100 and 100 give 100 - 25 +
// 0 = 75 at f = 0.5.
PlanePoint MorvecoreSlash::ArcAt(float f) const {
  const float dxq = WrapDeltaX(start.x, control.x);
  const float dxp = WrapDeltaX(control.x, end.x);
  const float dyq = control.y - start.y;
  const float dyp = end.y - control.y;
  return {start.x + 2 * f * dxq - f * f * dxq + f * f * dxp, start.y + 2 * f * dyq - f * f * dyq + f * f * dyp};
}

void MorvecoreSlash::NextArc(PlanePoint to) {
  const PlanePoint oldControl = control;
  start = end;
  // The old control point is mirrored through the joint, so the new curve sets off in the
  // direction and at the pace the old one arrived. With control 100 and end 160 the new control is
  // 220. end must be read here before it is overwritten.
  control = {end.x + WrapDeltaX(oldControl.x, end.x), 2 * end.y - oldControl.y};
  end = to;
}

void MorvecoreSlash::DrawBlade(uint32_t sprite, float worldX, float worldY) const {
  nobra::Sprite& s = nobra::SpritePool[sprite];
  const RingPoint p = ProjectToRing(worldX, worldY);
  // The step is measured from where the sprite stood last frame, so this has to come before pos is
  // changed, and only once a frame for a blade.
  const float mx = p.screenX - s.pos.x, my = p.screenY - s.pos.y;
  s.pos.x = p.screenX;
  s.pos.y = p.screenY;
  SetSpriteAngle(s, std::atan2(mx, my));
  const float g = p.scale;
  // Faster blades are drawn longer, but not below 2: a step of 60 pixels gives 3, a step of 20 is
  // raised to 2.
  const float stretch = std::max(std::sqrt(mx * mx + my * my) / 20, 2.0f) * g;
  s.scale = {2 * g, stretch != 0 ? stretch : 2 * g};
}

PlanePoint MorvecoreSlash::PlayerAhead() {
  // Aims ahead by thirty times the player's last sideways step; the height is not led.
  return {gamePlayer.hurtProbe.x + 30 * gamePlayer.lastMoveX, gamePlayer.hurtProbe.y};
}

// ---- BOSS_MORVECORE_M_SLASH --------------------------------------------------------

BOSS_MORVECORE_M_SLASH::BOSS_MORVECORE_M_SLASH(float sx, float sy, BOSS_MORVECORE* owner)
    : MorvecoreSlash(1, sx, sy, owner, 0, 307, 0x10008) {}

void BOSS_MORVECORE_M_SLASH::Update() {
  if (!RoundGoesOn()) return;
  const int32_t f = life;
  // life runs through two curves before it is reset. 0 to 31 gives 1/32 to 1 on the first, and 32
  // to 63 gives the same again on the second, so both reach their end exactly.
  const float along = static_cast<float>(f < kArcFrames ? f + 1 : f - (kArcFrames - 1)) / kArcFrames;
  const PlanePoint at = ArcAt(along);
  x = at.x;
  y = at.y;
  DrawBlade(mainSprite, x, y);
  const nobra::Sprite& blade = nobra::SpritePool[mainSprite];
  if (nobra::Sprite* after = SpawnEffectCopy(mainSprite, 30)) {
    const nobra::Vec2 k = blade.scale;
    nobra::SetSpriteScale(*after, k, nobra::Vec2{-k.x / 8, 0}, nobra::Vec2{0.1f * k.x, k.y});
    nobra::FadeSpriteAlpha(*after, 10, 1, 0.1f);
  }
  // Comes after DrawBlade, so the mark takes this frame's angle and stretch.
  SpawnObject<BOSS_MORVECORE_M_BLOOD>(x, y, 4 * blade.scale.y, blade.angle);
  life += 1;
  counter += 1;
  // counter measures the whole life and is not reset with life.
  if (counter == kSlashFrames) {
    alive = 0;
    return;
  }
  // Curves are switched after drawing, so the next update starts at 1/32 of the new one.
  if (life == kArcFrames) {
    // Halfway from here to a point 120-200 pixels from the player.
    const float r = (RandUnit() + 1) * 80 + 40;
    const float a = RandUnit() * kTwoPi;
    const PlanePoint t{gamePlayer.hurtProbe.x + r * std::cos(a), gamePlayer.hurtProbe.y + r * std::sin(a)};
    NextArc({end.x + WrapDeltaX(end.x, t.x) / 2, (end.y + t.y) / 2});
  }
  if (life == 2 * kArcFrames) {
    NextArc(PlayerAhead());
    life = 0;
  }
}

void BOSS_MORVECORE_M_SLASH::TestContacts() { TestContactsAlways(*this); }

// ---- BOSS_MORVECORE_M_SLASH2 -------------------------------------------------------

BOSS_MORVECORE_M_SLASH2::BOSS_MORVECORE_M_SLASH2(float sx, float sy, BOSS_MORVECORE* owner)
    : MorvecoreSlash(kBlades, sx, sy, owner, 120, 306, 0x10028) {
  // The base constructor may have failed to get a sprite, and the copies below need it.
  if (!alive) return;
  const float first = nobra::SpritePool[mainSprite].angle;
  for (int32_t i = 1; i < kBlades; ++i) {
    const int32_t index = nobra::AllocSprite();
    // 0 means no sprite was free; the slash is given up rather than flown with blades missing.
    if (index == 0) {
      alive = 0;
      return;
    }
    nobra::Sprite& copy = nobra::SpritePool[index];
    nobra::CopySprite(copy, static_cast<int32_t>(mainSprite));
    const RingPoint at = ProjectToRing(sx + kCopySpacing * static_cast<float>(i), sy);
    copy.pos = {at.screenX, at.screenY, kDepth};
    // A copy is turned by its share of a full circle. That equals the ring's own turn at its place
    // only if kBlades times kCopySpacing makes up the ring's circumference, so change these
    // together.
    SetSpriteAngle(copy, first + static_cast<float>(i) * kTwoPi / kBlades);
    hitSprites[static_cast<size_t>(i)] = static_cast<uint32_t>(index);
  }
}

// A blade's afterimage and, every second frame, its trail mark, both made
// later and shorter-lived as the slash goes on.
void BOSS_MORVECORE_M_SLASH2::Trail(uint32_t sprite, float worldX, float targetShrink) {
  const nobra::Sprite& blade = nobra::SpritePool[sprite];
  // The wait shrinks by one each frame, so marks from the whole path open together, about 128
  // frames after the slash began: one made at 0 waits 128, one made at 94 waits 34.
  const int32_t delay = kTrailDelay - counter;
  if (nobra::Sprite* after = SpawnEffectCopy(sprite, delay)) {
    const nobra::Vec2 k = blade.scale;
    nobra::SetSpriteScale(*after, k, nobra::Vec2{-k.x / 8, 0}, nobra::Vec2{targetShrink * k.x, k.y});
  }
  if (counter % 2 == 0) SpawnObject<BOSS_MORVECORE_M_BLOOD2>(worldX, y, 4 * blade.scale.y, blade.angle, delay);
}

void BOSS_MORVECORE_M_SLASH2::Update() {
  if (!RoundGoesOn()) return;
  const PlanePoint at = ArcAt(static_cast<float>(life + 1) / kArcFrames);
  x = at.x;
  y = at.y;
  DrawBlade(mainSprite, x, y);
  Trail(mainSprite, x, 0.1f);
  // The copies take angle and scale from the main blade, so it must have been drawn already this
  // frame.
  const nobra::Sprite& first = nobra::SpritePool[mainSprite];
  for (int32_t i = 1; i < kBlades; ++i) {
    const uint32_t index = hitSprites[static_cast<size_t>(i)];
    nobra::Sprite& copy = nobra::SpritePool[index];
    const float cx = x + kCopySpacing * static_cast<float>(i);
    const RingPoint p = ProjectToRing(cx, y);
    copy.pos.x = p.screenX;
    copy.pos.y = p.screenY;
    SetSpriteAngle(copy, first.angle + static_cast<float>(i) * kTwoPi / kBlades);
    copy.scale = first.scale;
    // y was set above and is shared by all blades; only the x differs.
    Trail(index, cx, 0.2f);
  }
  counter += 1;
  life += 1;
  if (counter == kArcFrames) {
    NextArc(PlayerAhead());
    life = 0;
  }
  if (counter == 2 * kArcFrames) {
    // The last curve heads for a random place on the ring at height 400 instead of for the player.
    NextArc({RandUnit() * static_cast<float>(RingCircumference()), 400});
    life = 0;
  }
  if (counter == kSlash2Frames) alive = 0;
}

void BOSS_MORVECORE_M_SLASH2::TestContacts() { TestContactsAlways(*this); }

// ---- The trail marks ---------------------------------------------------------------

MorvecoreBlood::MorvecoreBlood(float bx, float by, float length, float angle, uint32_t word, int32_t delay,
                               uint8_t armed, int32_t harmFrames)
    : ESHOT_OBJ(1), harmFrames_(harmFrames) {
  x = bx;
  y = by;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefCapsule, word, 0);
  SetSpriteAngle(s, angle);
  // A length of zero falls back to the width, so the mark keeps an extent.
  s.scale = {3 * at.scale, length != 0 ? length : 3 * at.scale};
  SetUpBlade(*this, 20);
  // Counting up from -delay puts the splash at 0 whatever the delay is.
  counter = -delay;
  state = armed;
}

// Three moments matter: 0 opens the splash and arms it, harmFrames_ disarms it and starts the
// fade, and 15 frames later it ends.
void MorvecoreBlood::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (counter == 0) {
    s.drawGroup = 1;
    // The thin capsule turns into a round splash, so size and angle are set anew and no longer
    // follow the blade.
    nobra::SetSpriteDef(s, kDefBloodSplash);
    const float k = RingScaleAt(y);
    s.scale = {k, k};
    SetSpriteAngle(s, RandUnit() * kTwoPi);
    s.collisionWord = kWordSplash;
    state = 1;
    OnSplash();
  }
  if (counter == harmFrames_) {
    nobra::FadeSpriteAlpha(s, 15, 1, 0);
    // The word and the armed state are both cleared, so the fading picture does not hurt.
    s.collisionWord = 0;
    state = 0;
  }
  if (counter == harmFrames_ + 15) alive = 0;
  counter += 1;
}

void MorvecoreBlood::TestContacts() { TestContactsWhenArmed(*this); }

// Unarmed for 30 frames, so crossing a fresh trail is free; then the splash hurts for 30.
BOSS_MORVECORE_M_BLOOD::BOSS_MORVECORE_M_BLOOD(float bx, float by, float length, float angle)
    : MorvecoreBlood(bx, by, length, angle, 0x410008, 30, 0, 30) {}

// Armed from the start, so the trail itself hurts before the splash, which then lasts 60 frames.
BOSS_MORVECORE_M_BLOOD2::BOSS_MORVECORE_M_BLOOD2(float bx, float by, float length, float angle, int32_t delay)
    : MorvecoreBlood(bx, by, length, angle, 0x410028, delay, 1, 60) {}

void BOSS_MORVECORE_M_BLOOD2::OnSplash() { StartEffectSound(kSeNeedle); }

// ---- BOSS_MORVECORE_S_SHOT --------------------------------------------------------

BOSS_MORVECORE_S_SHOT::BOSS_MORVECORE_S_SHOT(float sx, float sy, BOSS_MORVECORE* owner)
    : ESHOT_OBJ(1), director(ObjRef::Of(owner)) {
  x = sx;
  y = sy;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  nobra::CurrentPos = {0, 0, 0};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefCapsule, kWordSplash, 0);
  // No extent until the strike gives the sprite a place and size.
  s.scale = {0, 0};
  SetUpBlade(*this, 50);
}

// Six rings of sparks a sixth of the ring apart at the strike's height.
void BOSS_MORVECORE_S_SHOT::ShowRings() const {
  const auto circumference = static_cast<float>(RingCircumference());
  for (int32_t k = 0; k < 6; ++k) {
    const RingPoint q = ProjectToRing(x + static_cast<float>(k) * circumference / 6, y);
    const float g = q.scale;
    if (nobra::Sprite* glow = SpawnAttachedEffect(8, kDefGlow + k, 0, {q.screenX, q.screenY, kDepth})) {
      // Growing to 40 * g would take 190 frames, far longer than the 8-frame fade, so the glow is
      // still spreading as it goes out.
      nobra::SetSpriteScale(*glow, nobra::Vec2{2 * g, 2 * g}, nobra::Vec2{0.2f * g, 0.2f * g},
                            nobra::Vec2{40 * g, 40 * g});
      nobra::FadeSpriteAlpha(*glow, 8, 0.4f, 0);
    }
    // The sixteen points are fixed before the segments are laid, as neighbours share them and the
    // last joins the first. Their random distance, 15 to 30 times g, makes the ring jagged and
    // different each time.
    std::array<PlanePoint, 16> rim;
    for (size_t j = 0; j < rim.size(); ++j) {
      const float a = static_cast<float>(j) * kTwoPi / 16;
      const float r = (RandUnit() * 15 + 15) * g;
      rim[j] = {q.screenX + r * std::sin(a), q.screenY + r * std::cos(a)};
    }
    for (size_t j = 0; j < rim.size(); ++j) {
      const PlanePoint a = rim[j], b = rim[(j + 1) % rim.size()];
      nobra::Sprite* spark = SpawnAttachedEffect(8, kDefSpark + k, 0, {(a.x + b.x) / 2, (a.y + b.y) / 2, kDepth});
      if (!spark) continue;
      SetSpriteAngle(*spark, std::atan2(b.x - a.x, b.y - a.y));
      spark->scale = {0.8f * g, std::hypot(b.x - a.x, b.y - a.y) / 24};
      nobra::FadeSpriteAlpha(*spark, 8, 1, 0);
    }
  }
}

// Lightning the whole way round the ring at the strike's height.
void BOSS_MORVECORE_S_SHOT::Strike() const {
  StartEffectSound(kSeThunder);
  const auto circumference = static_cast<float>(RingCircumference());
  for (int32_t k = 0; k < 6; ++k) {
    const float xk = x + static_cast<float>(k) * circumference / 6;
    // Each piece reaches a twelfth of the ring to both sides of its centre, so six of them meet
    // end to end: on a ring of 1200 they cover -100 to 100, 100 to 300 and so on.
    SpawnShardsEx(24, k, xk - circumference / 12, y, xk + circumference / 12, y, 3, 1.4f, kDepth, 30);
    const RingPoint at = ProjectToRing(xk, y);
    if (nobra::Sprite* burst = SpawnAttachedEffect(8, kDefGlow + k, 0, {at.screenX, at.screenY, kDepth})) {
      const float g = 16 * at.scale;
      nobra::SetSpriteScale(*burst, nobra::Vec2{g, g}, nobra::Vec2{-g, -g}, nobra::Vec2{0, 0});
    }
  }
}

void BOSS_MORVECORE_S_SHOT::Update() {
  const uint8_t fight = FightStateOf(director);
  if (fight == 77 || !director) {
    alive = 0;
    return;
  }
  const int32_t c = counter;
  if (state == 0) {
    // Moves a twentieth of the remaining height each frame, at most 3 pixels: 40 away gives 2, 100
    // away gives 3 instead of 5.
    if (c < kFollowFrames) y += std::clamp((gamePlayer.hurtProbe.y - y) / 20, -3.0f, 3.0f);
    if (c % 4 == 0) ShowRings();
  }
  if (c < kFollowFrames && c % 8 == 0) StartEffectSound(kSeSpark);
  if (c == kStrikeAt) {
    // Arms the contact test and also stops the warning rings.
    state = 1;
    Strike();
  }
  if (c >= kStrikeAt) {
    // The strike reaches the player wherever he is on the ring.
    nobra::Sprite& s = nobra::SpritePool[mainSprite];
    // Only the height decides: the hit sprite is put at the player's x but at the strike's y, so
    // he can escape by being higher or lower, not by running round the ring.
    const RingPoint at = ProjectToRing(gamePlayer.hurtProbe.x, y);
    s.pos.x = at.screenX;
    s.pos.y = at.screenY;
    s.scale = {8 * at.scale, 8 * at.scale};
  }
  if (c == kStrikeAt + 5) alive = 0;
  counter += 1;
}

void BOSS_MORVECORE_S_SHOT::TestContacts() { TestContactsWhenArmed(*this); }
