/*
 * Wheels that turn on the boss's ring, and the curving shots they fire. A wheel's Update keeps a
 * fixed order: move or follow the core, put the hub sprite at its projected place, draw, then try
 * a shot. The order counts, because DrawWheel and FireWheelShot both read the hub sprite's
 * position. Wheels think in world coordinates, while a shot is launched in screen coordinates,
 * steered by its sprite's speed fields and read back into world coordinates for the wall test. In
 * a wheel, state holds the shot cooldown; in a shot it holds the phase.
 */
#include "bosses/morvecore/morvecore_green.h"

#include <cmath>

#include "bosses/morvecore/morvecore.h"
#include "core/map/map_chip.h"
#include "core/world/bombl_obj.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "player/my_status.h"

using namespace morvecore;

namespace {

constexpr float kHubDepth = 0.4f;
constexpr float kWheelDepth = 0.2f;
constexpr int32_t kRimSegments = 32;
constexpr int32_t kDefSegment = 338;
constexpr int32_t kDefHitCircle = 300;
constexpr int32_t kDefTrail = 304;
constexpr uint32_t kWordHub = 0x420004;
constexpr uint32_t kWordShot = 0x10028;
constexpr float kTurnFrames = 180;

constexpr int32_t kSeZonde = 50;
constexpr int32_t kSeLasers = 24;
constexpr int32_t kSeBomb = 43;
constexpr uint32_t kOnceBomb = 0x400;

constexpr int32_t kFreeWheelLife = 200;
constexpr float kFreeWheelRadius = 120;
constexpr float kCoreWheelRadius = 160;
// Written into counter to end a free wheel early, so a lifetime must not be larger than this.
constexpr int32_t kForcedEnd = 10000;
// Written into a core wheel's counter to start the shrinking. The test is counter > lifetime, so
// it works for lifetimes up to 100000.
constexpr int32_t kShrinkFrom = 100001;

// A shot's counter jumps here when it bursts, so one field serves both phases: 0 to 180 in flight,
// 100000 and up in the burst.
constexpr int32_t kBurstStart = 100000;
constexpr int32_t kShotFlight = 180;

float RadiusOf(const nobra::Vec3& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// A one-frame green segment of the wheel between two ring-plane points.
void Segment(float ax, float ay, float bx, float by, float width) {
  nobra::Sprite* s = SpawnAttachedEffect(1, kDefSegment, 0, {(ax + bx) / 2, (ay + by) / 2, kWheelDepth});
  if (!s) return;
  // atan2 takes x before y here, so angle 0 points along +y and the y scale below is the length.
  SetSpriteAngle(*s, std::atan2(bx - ax, by - ay));
  const float length = std::hypot(bx - ax, by - ay) / 25;
  // Two equal points would give a length of zero; the width stands in for it.
  s->scale = {width, length != 0 ? length : width};
  s->color.a = 0.5f;
  s->targetColor = {s->color.r, s->color.g, s->color.b, 0};
  s->fadeFrames = 0;
}

bool InGreenRound(uint8_t state) { return StateWithin(state, 30, 36); }

// The hub at the wheel's ring point, turned and scaled by the ring.
void PlaceHub(const OBJ_STATUS& wheel) {
  nobra::Sprite& s = nobra::SpritePool[wheel.mainSprite];
  const RingPoint at = ProjectToRing(wheel.x, wheel.y);
  s.pos = {at.screenX, at.screenY, kHubDepth};
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale, at.scale};
}

}  // namespace

namespace morvecore {

// The circle is laid out flat in world coordinates and its points are projected one by one, so the
// wheel bends with the ring. At m = 32 the angle is b plus a full turn, which closes the rim.
void DrawWheel(float x, float y, uint32_t hubSprite, float radius, float b) {
  const nobra::Vec3 hub = nobra::SpritePool[hubSprite].pos;
  const float step = kTwoPi / kRimSegments;
  RingPoint previous = ProjectToRing(x + radius * std::sin(b), y + radius * std::cos(b));
  for (int32_t m = 1; m <= kRimSegments; ++m) {
    const float a = b + static_cast<float>(m) * step;
    const float wx = x + radius * std::sin(a), wy = y + radius * std::cos(a);
    const RingPoint rim = ProjectToRing(wx, wy);
    Segment(previous.screenX, previous.screenY, rim.screenX, rim.screenY, (previous.scale + rim.scale) / 2);
    // Spokes end at m = 8, 16, 24 and 32, a quarter turn apart.
    if (m % 8 == 0) {
      if (nobra::Sprite* mark = SpawnAttachedEffect(1, kDefSpokeMark, 0, {rim.screenX, rim.screenY, kWheelDepth})) {
        mark->scale = {rim.scale, rim.scale};
        // wx / RingRadius() is arc length over radius, the ring's own turn at that x; it is added
        // to the wheel's turn.
        SetSpriteAngle(*mark, b + wx / RingRadius() + static_cast<float>(m) * step + kPi);
        mark->color = {0.251f, 1.0f, 0.251f, 0.5f};
      }
      float jx = hub.x, jy = hub.y;
      for (int32_t k = 1; k <= 4; ++k) {
        const auto fk = static_cast<float>(k);
        // Joints lie at quarters of the way in world coordinates, for k = 1 at (wx + 3 * x) / 4.
        // Projecting each one bends the spoke like the rim, and k = 4 is the rim point itself.
        const RingPoint joint = ProjectToRing((fk * wx + (4 - fk) * x) / 4, (fk * wy + (4 - fk) * y) / 4);
        Segment(jx, jy, joint.screenX, joint.screenY, joint.scale);
        jx = joint.screenX;
        jy = joint.screenY;
      }
    }
    previous = rim;
  }
}

// A call that counts down does not fire, so shots are at least cooldown + 1 frames apart: with 16,
// a shot on frame 0 is followed by the next on frame 17 at the earliest.
void FireWheelShot(OBJ_STATUS& wheel, float radius, int32_t cooldown) {
  if (wheel.state > 0) {
    wheel.state -= 1;
    return;
  }
  const MY_STATUS& p = gamePlayer;
  const float dx = WrapDeltaX(wheel.x, p.hurtProbe.x);
  const float dy = p.hurtProbe.y - wheel.y;
  if (radius * radius <= dx * dx + dy * dy) return;
  const nobra::Vec3 from = nobra::SpritePool[wheel.mainSprite].pos;
  // Row 3 of the world matrix is its translation, which gives the body's final place on the ring
  // plane.
  const nobra::Sprite& body = nobra::SpritePool[kPlayerBody];
  if (!SpawnObject<BOSS_MORVECORE_G_SHOT>(from.x, from.y, body.world.m[3][0], body.world.m[3][1])) return;
  wheel.state = cooldown;
  StartEffectSound(kSeZonde);
}

}  // namespace morvecore

// ---- BOSS_MORVECORE_G_LADER --------------------------------------------------------

BOSS_MORVECORE_G_LADER::BOSS_MORVECORE_G_LADER(float worldX, float worldY, float vx, float vy, int32_t wheelLifetime,
                                               BOSS_MORVECORE* owner)
    : WithHitTimers<OBJ_STATUS>(1), velocityX(vx), velocityY(vy), lifetime(wheelLifetime), director(ObjRef::Of(owner)) {
  x = worldX;
  y = worldY;
  if (!StartEnemySprite(*this, kDefWheelHub, kWordHub, 0.6f)) return;
  life = kFreeWheelLife;
  power = 30;
  halfWidth = halfHeight = 10;
  // Keeps the wheel from being struck during its first eight updates.
  hitCooldown = 8;
}

void BOSS_MORVECORE_G_LADER::Update() {
  x += velocityX;
  y += velocityY;
  const BoxMapHit wall = CollideBoxWithMap(*this, CHIP_ENEMYSHOT);
  // The bounce turns the vertical direction round at a new speed of 1 to 2 and draws a sideways
  // speed between -1.5 and 1.5. A vertical speed of 0 counts as negative and becomes positive.
  if (wall.hit) {
    y += wall.pushOutY;
    velocityY = (RandUnit() + 1) * (velocityY <= 0 ? 1.0f : -1.0f);
    velocityX = (RandUnit() - 0.5f) * 3;
  }
  PlaceHub(*this);
  // Full size comes after 110 frames; the same radius is also the firing range, so a young wheel
  // reaches less far.
  if (radius < kFreeWheelRadius) radius += 1;
  DrawWheel(x, y, mainSprite, radius, static_cast<float>(counter) * kTwoPi / kTurnFrames);
  FireWheelShot(*this, radius, 16);
  counter += 1;
  // Set after the increment, so the test below acts on it in this same frame.
  if (life <= 0 || !InGreenRound(FightStateOf(director))) counter = kForcedEnd;
  // The forced end lies past any lifetime.
  if (counter >= lifetime) {
    SpawnObject<BOMBL_OBJ>(x, y);
    alive = 0;
  }
  if (flashFrames > 0) {
    TintHitFlash(mainSprite, flashFrames);
    flashFrames -= 1;
  }
  if (hitCooldown != 0) hitCooldown -= 1;
}

void BOSS_MORVECORE_G_LADER::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // The cooldown is checked here as well as in TestContacts, so a second contact arriving after a
  // hit has set it takes no life.
  if (!other || hitCooldown != 0 || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack)) return;
  life -= other->power;
  flashFrames = kHitFlashLength;
  // The attacking object's life sets how long the wheel is spared before the next hit.
  hitCooldown = other->life;
}

void BOSS_MORVECORE_G_LADER::TestContacts() {
  if (hitCooldown == 0) TestContactsAlways(*this);
}

// ---- BOSS_MORVECORE_G_LADER2 -------------------------------------------------------

BOSS_MORVECORE_G_LADER2::BOSS_MORVECORE_G_LADER2(int32_t wheelLifetime, BOSS_MORVECORE_CORE* owner)
    : lifetime(wheelLifetime), core(ObjRef::Of(owner)) {
  if (owner) {
    x = owner->x;
    y = owner->y;
  }
  StartEnemySprite(*this, kDefHitCircle, 0, 0.6f);
  if (alive) nobra::SpritePool[mainSprite].drawGroup = 0;
}

void BOSS_MORVECORE_G_LADER2::Update() {
  const auto* owner = core.getAs<BOSS_MORVECORE_CORE>();
  if (!owner) {
    alive = 0;
    return;
  }
  x = owner->x;
  y = owner->y;
  PlaceHub(*this);
  // Growing from 10 to 160 takes 75 frames. Shrinking from 160 takes 38 steps: the last one leaves
  // 8, and the wheel ends there without being drawn again.
  if (counter > lifetime) {
    radius -= 4;
    if (radius <= 10) {
      alive = 0;
      return;
    }
  } else if (radius < kCoreWheelRadius) {
    radius += 2;
  }
  const float turn = static_cast<float>(counter) * kTwoPi / kTurnFrames;
  DrawWheel(x, y, mainSprite, radius, owner->reverse ? -turn : turn);
  FireWheelShot(*this, radius, 8);
  counter += 1;
  // Rewritten on each frame outside the round, which holds the counter at one value, so the wheel
  // stops turning while it shrinks.
  if (!InGreenRound(owner->coreState)) counter = kShrinkFrom;
}

// ---- BOSS_MORVECORE_G_SHOT ---------------------------------------------------------

BOSS_MORVECORE_G_SHOT::BOSS_MORVECORE_G_SHOT(float fromX, float fromY, float toX, float toY)
    : ESHOT_OBJ(1), targetX(toX), targetY(toY), previousX(fromX), previousY(fromY) {
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  // Distance from the ring's centre over the ring's radius: 1 on the ring, 0.5 halfway in. Sizes
  // and speeds are multiplied by it to suit the perspective.
  const float e = std::hypot(fromX, fromY) / RingRadius();
  const PlanePoint at = ScreenToWorld(fromX, fromY);
  x = at.x;
  y = at.y;
  nobra::CurrentPos = {fromX, fromY, kHubDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefHitCircle, kWordShot, 0);
  s.scale = {4 * e, 4 * e};
  const float h = std::hypot(toX - fromX, toY - fromY);
  const float l = std::atan2(toX - fromX, toY - fromY);
  // A random swing of up to 60 degrees to either side of the straight line to the target.
  const float m = (RandUnit() - 0.5f) * kTwoPi * 120 / 360;
  SetSpriteAngle(s, l + m);
  // With the heading off by m, the target lies cos(m) * h ahead and sin(m) * h to the side. The
  // side part is spread over 16 frames: h = 160 and m = 60 degrees give 138.6 pixels, or 8.66 a
  // frame.
  const float drift = std::sin(m) * h / 16;
  s.vel = {std::sin(l + m - kPi / 2) * drift, std::cos(l + m - kPi / 2) * drift, 0};
  // The shot starts backwards. Over 16 frames the speed adds up to -128 * e plus speedDelta times
  // 0 + 1 + ... + 15 = 120, which is cos(m) * h, so it meets the target together with the drift.
  // With e = 1 and cos(m) * h = 80 the gain is 208 / 120, about 1.73 a frame.
  s.speed = -8 * e;
  s.speedDelta = (std::cos(m) * h + 128 * e) / 120;
  s.speedTarget = 100 * e;
  life = 100;
  power = 20;
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  StartEffectSound(kSeLasers);

  int32_t index = 0;
  nobra::Sprite* mark = SpawnEffect(0, &index);
  // A shot that cannot show its marker is given up.
  if (!mark) {
    alive = 0;
    return;
  }
  nobra::CurrentPos = {toX, toY, 0.1f};
  nobra::InitSprite(*mark, kDefShotMarker, 0, 1);
  SetSpriteAngle(*mark, std::atan2(toX, toY));
  const float big = std::hypot(toX, toY) / RingRadius();
  // Shrinking by big / 8 from 2 * big to big takes 8 frames, as long as the fade-in.
  nobra::SetSpriteScale(*mark, nobra::Vec2{2 * big, 2 * big}, nobra::Vec2{-big / 8, -big / 8}, nobra::Vec2{big, big});
  nobra::FadeSpriteAlpha(*mark, 8, 0, 1);
  SetAdditive(*mark);
  marker.Take(static_cast<uint32_t>(index));
}

// The marker belongs to the shot and goes with it, however the shot ends.
BOSS_MORVECORE_G_SHOT::~BOSS_MORVECORE_G_SHOT() { marker.Free(); }

// The marker fades out over 16 frames while it stretches to twice its width.
void BOSS_MORVECORE_G_SHOT::FadeMarker() {
  nobra::Sprite* mark = nobra::GetSprite(static_cast<int32_t>(marker.index));
  // The slot may have passed to another effect since; the serial tells whether it is still this
  // marker.
  if (!mark || marker.index == 0 || !mark->active || mark->serial != marker.serial) return;
  nobra::FadeSpriteAlpha(*mark, 16, 1, 0);
  const float k = mark->scale.x;
  nobra::SetSpriteScale(*mark, nobra::Vec2{k, k}, nobra::Vec2{k / 16, k / 16}, nobra::Vec2{2 * k, 2 * k});
}

void BOSS_MORVECORE_G_SHOT::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (state == 0) {
    const PlanePoint at = ScreenToWorld(s.pos.x, s.pos.y);
    x = at.x;
    y = at.y;
    const float q = RadiusOf(s.pos) / RingRadius();
    s.scale = {6 * q, 6 * q};
    // The curve is over, so acceleration stops. From here the speed keeps its proportion to the
    // distance from the centre: moving from 200 to 210 pixels out multiplies it by 1.05.
    if (counter >= 17) {
      s.speedDelta = s.speedTarget = 0;
      const float before = std::hypot(previousX, previousY) / RingRadius();
      if (before > 0) s.speed = q * s.speed / before;
    }
    if (nobra::Sprite* trail = SpawnAttachedEffect(16, kDefTrail, 0, s.pos)) {
      SetSpriteAngle(*trail, std::atan2(s.pos.x - previousX, s.pos.y - previousY));
      const float moved = std::hypot(s.pos.x - previousX, s.pos.y - previousY) / 4;
      trail->scale = {q, moved != 0 ? moved : q};
      nobra::FadeSpriteAlpha(*trail, 16, 1, 0);
    }
    if (counter == 16) FadeMarker();
    if (MapPointHits(x, y, CHIP_ENEMYSHOT) || counter == kShotFlight) state = 1;
    counter += 1;
    previousX = s.pos.x;
    previousY = s.pos.y;
    return;
  }
  if (counter < kBurstStart) {
    // Covers a burst that comes before the flight has faded the marker. The flight's own fade
    // leaves counter at 17, so the fade is not started twice.
    if (counter <= 16) FadeMarker();
    counter = kBurstStart;
    StartGuardedSound(kSeBomb, kOnceBomb);
    s.color.a = 0;
    s.fadeFrames = 0;
    s.speed = s.speedDelta = s.speedTarget = 0;
    s.scaleDelta = {0, 0};
    s.vel = {0, 0, 0};
    s.collisionWord = kWordShot;
    // The main sprite is also the hit sprite, so although its alpha is 0, ten times the scale
    // widens the area that hurts.
    s.scale = {s.scale.x * 10, s.scale.y * 10};
    // The visible burst is a copy, made after the speeds are cleared so that it stays put. It
    // inherits alpha 0, which is why its colour is set back to 1 before fading.
    if (nobra::Sprite* burst = SpawnEffectCopy(mainSprite, 60)) {
      nobra::SetSpriteDef(*burst, kDefTrail);
      burst->drawGroup = 1;
      nobra::SetSpriteColor(*burst, {burst->color.r, burst->color.g, burst->color.b, 1}, 60,
                            nobra::ColorRGBA{burst->color.r, burst->color.g, burst->color.b, 0});
      const nobra::Vec2 k{0.4f * s.scale.x, 0.4f * s.scale.y};
      nobra::SetSpriteScale(*burst, k, nobra::Vec2{-k.x / 60, -k.y / 60}, nobra::Vec2{0, 0});
      SetAdditive(*burst);
    }
  }
  // State 2 ends the contact tests at count 100010, while the object itself lasts until 100060.
  if (counter == kBurstStart + 10) state = 2;
  if (counter == kBurstStart + 60) alive = 0;
  counter += 1;
}

void BOSS_MORVECORE_G_SHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  MarkPlayerContact(*this, other, ownSprite, otherSprite);
}

void BOSS_MORVECORE_G_SHOT::TestContacts() {
  if (state != 2) TestContactsAlways(*this);
}
