/*
 * Runs two kinds of object tied to a guardian, both driven by a frame counter on a ring-shaped
 * arena. An ENE_ETERNAL_KOLTSO circles outward from its centre until OnContact flags it as a shot;
 * from the next Update it flies instead, reading its world position back from the sprite the
 * engine moved. An ENE_ETERNAL_KNIGHT works the other way round: it derives x and y from its angle
 * and counter and places the sprite from them. Both Updates first ask whether the guardian's clear
 * signal is up. Neither TestContacts tests anything for a spiralling ring or for a knight not yet
 * shown.
 */
#include "guardians/eternal/eternal_rings.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_chip.h"
#include "core/world/blockchip_obj.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eternal/eternal_effects.h"

namespace {

using nobra::Vec2;

constexpr int32_t kDefRing = 309;
constexpr int32_t kDefRingShot = 302;
constexpr uint32_t kWordRing = 0x80080;  // found only by enemy shots
constexpr float kRingStartDepth = 0.59f;
constexpr float kRingDepth = 0.6f;
constexpr int32_t kRingEndFrame = 360;
// Three degrees a frame, so a full turn takes 120 frames and an untouched ring makes three turns
// before frame 360.
constexpr float kSpiralTurn = kPi / 60;
constexpr int32_t kRingGrowFrames = 8;
constexpr int32_t kAfterimageFrames = 30;
constexpr float kShotTopSpeed = 32;
// From 0 the shot passes the limit of 32 on the 54th step: 53 steps give 31.8, still below it, and
// one more gives 32.4, where it stays.
constexpr float kShotSpeedStep = 0.6f;
constexpr int32_t kSeTurnsToShot = 32;

constexpr int32_t kDefKnight = 218;
constexpr uint32_t kWordKnight = 0x410004;  // the player's body and the stamp only
constexpr float kKnightHeight = 560;
constexpr float kKnightRise = 15;
constexpr int32_t kKnightShows = 60;
constexpr int32_t kKnightStands = 68;
constexpr int32_t kKnightOrbits = 120;
constexpr int32_t kRubbleFrames = 60;  // rubble at 0, 20, 40 and 60
constexpr int32_t kRubblePerBurst = 6;
constexpr int32_t kKnightAfterimages = 40;
constexpr float kKnightScale = 1.5f;
// This pull reaches the top speed in 30 frames, and swinging from full speed one way to full speed
// the other takes 60. At the top speed of pi/720 a frame, one lap lasts 1440 frames.
constexpr float kOrbitPull = kTwoPi / 43200;
constexpr float kOrbitTopSpeed = kPi / 720;
constexpr int32_t kBladePower = 20;
constexpr Knockback kBladeKnockback{8, -8, 60};

}  // namespace

ENE_ETERNAL_KOLTSO::ENE_ETERNAL_KOLTSO(float cx, float cy, ObjRef guardian, float startHeading, int32_t turnMode)
    : ESHOT_OBJ(1), centreX(cx), centreY(cy), heading(startHeading), owner(guardian) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  life = 100;
  power = 20;
  state = turnMode;
  x = cx;
  y = cy;
  halfWidth = halfHeight = 20;
  if (!StartEnemySprite(*this, kDefRing, kWordRing, kRingStartDepth)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float k = s.scale.x;
  nobra::SetSpriteScale(s, Vec2{0, 0}, Vec2{k / kRingGrowFrames, k / kRingGrowFrames}, Vec2{2 * k, 2 * k});
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
}

void ENE_ETERNAL_KOLTSO::Update() {
  if (EternalSignalsClear(owner)) counter = kRingEndFrame;
  // The frame still runs to its end.
  if (counter == kRingEndFrame) alive = 0;
  if (state & kStateShot)
    FlyAsShot();
  else
    Spiral();
}

void ENE_ETERNAL_KOLTSO::Spiral() {
  if (nobra::Sprite* copy = SpawnEffectCopy(mainSprite, kAfterimageFrames)) {
    nobra::FadeSpriteAlpha(*copy, kAfterimageFrames, 1, 0);
    nobra::SetSpriteScale(*copy, std::nullopt, Vec2{-copy->scale.x / 60, -copy->scale.y / 60}, Vec2{0, 0});
    copy->speed = RandUnit() * 2 * copy->scale.x;
    copy->speedDelta = copy->speedTarget = 0;
    SetSpriteAngle(*copy, RandUnit() * kTwoPi);
  }
  heading += (state & kStateTurnsLeft) ? kSpiralTurn : -kSpiralTurn;
  // The counter is the spiral's radius in pixels.
  const auto radius = static_cast<float>(counter);
  // x wraps because the arena closes on itself; without this a spiral crossing the seam would
  // leave the range from 0 to the circumference.
  x = WrapIntoRing(centreX + radius * std::sin(heading), static_cast<float>(RingCircumference()));
  y = centreY + radius * std::cos(heading);
  if (nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(mainSprite))) {
    const RingPoint at = ProjectToRing(x, y);
    s->pos = {at.screenX, at.screenY, kRingDepth};
    SetSpriteAngle(*s, at.angle);
    s->scale = {2 * at.scale, 2 * at.scale};
  }
  counter += 1;
}

void ENE_ETERNAL_KOLTSO::FlyAsShot() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (counter == 0) {
    // It aims once, as it turns, and flies straight on from there.
    nobra::SetSpriteDef(s, kDefRingShot);
    heading = PlaneAngleBetween(mainSprite, kPlayerPictureSprite);
    shotSpeed = 0;
  }
  if (counter % 2 == 0)
    if (nobra::Sprite* copy = SpawnEffectCopy(mainSprite, kAfterimageFrames)) {
      nobra::FadeSpriteAlpha(*copy, kAfterimageFrames, 1, 0);
      copy->speed = copy->speedDelta = copy->speedTarget = 0;
    }
  counter += 1;
  // The engine has moved the picture since the last frame, so the world point is taken from it
  // first. The map test needs that point, and the projection below then corrects the sprite's
  // place and size.
  const PlanePoint at = ScreenToWorld(s.pos.x, s.pos.y);
  x = at.x;
  y = at.y;
  // Past the map's rows its size and speed would grow without bound before
  // its own end came.
  if (OutsideMapRows(y) || CollideBoxWithMap(*this, CHIP_ENEMY).hit) alive = 0;
  if (shotSpeed < kShotTopSpeed) shotSpeed += kShotSpeedStep;
  const RingPoint ring = ProjectToRing(x, y);
  s.pos.x = ring.screenX;
  s.pos.y = ring.screenY;
  // The length follows the speed: at 0.6 it is 5.2 times the ring scale, at 32.4 it is 68.8 times.
  s.scale = {4 * ring.scale, 2 * ring.scale * (shotSpeed + 2)};
  SetSpriteAngle(s, heading);
  s.speed = shotSpeed * ring.scale;
  s.speedDelta = s.speedTarget = 0;
}

// An enemy shot's touch makes it one: from then on it hurts the player and
// no longer reacts to enemy shots, so it turns only once.
void ENE_ETERNAL_KOLTSO::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (!(Categories(CollisionWordOf(otherSprite)) & kCatEnemyShot)) return;
  if (nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(mainSprite))) s->collisionWord = kWordEnemyShot;
  state |= kStateShot;
  // The reset makes the next FlyAsShot take its aiming branch and gives the shot a lifetime of its
  // own: a ring touched at frame 200 may fly until the counter reaches 360 again.
  counter = 0;
  StartEffectSound(kSeTurnsToShot);
}

// A spiralling ring is only found by the tests of others.
void ENE_ETERNAL_KOLTSO::TestContacts() {
  if (state & kStateShot) TestContactsAlways(*this);
}

ENE_ETERNAL_KNIGHT::ENE_ETERNAL_KNIGHT(ObjRef guardian, float angle)
    : OBJ_STATUS(1), owner(guardian), orbitAngle(angle), blade(kBladePower, kBladeKnockback) {
  life = 1;
  power = 15;
  // The angle maps linearly onto the unrolled ring: a quarter turn, pi/2, gives a quarter of the
  // circumference.
  x = static_cast<float>(RingCircumference()) * orbitAngle / kTwoPi;
  y = kKnightHeight;
  halfWidth = halfHeight = 20;
  if (!StartEnemySprite(*this, kDefKnight, kWordKnight, kDepthEnemyBody)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, s.angle + kPi);
  s.scale = {kKnightScale * s.scale.x, kKnightScale * s.scale.y};
  s.color.a = 0;
  s.targetColor = s.color;
  s.fadeFrames = 0;
  nobra::ComputeSpriteTransform(s, true);
  if (!blade.Attach(mainSprite)) alive = 0;
}

void ENE_ETERNAL_KNIGHT::Update() {
  if (EternalSignalsClear(owner)) life = 0;
  if (life <= 0) {
    StepEternalSummonDeath(*this);
    return;
  }
  const int32_t c = counter;
  if (c <= kRubbleFrames && c % 20 == 0)
    for (int32_t n = 0; n < kRubblePerBurst; ++n) SpawnObject<BLOCKCHIP_OBJ>(x, y);
  // y is rebuilt from the constant each frame, so the rise below is an offset that never adds up.
  y = kKnightHeight;
  x = static_cast<float>(RingCircumference()) * orbitAngle / kTwoPi;
  if (c < kKnightAfterimages) SpawnEternalAfterimage(mainSprite, kEternalRed, 0);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (c == kKnightShows) {
    s.color.a = 1;
    s.fadeFrames = 0;
  }
  // The knight starts 120 pixels low, at 680, on frame 60 and climbs 15 a frame to reach 560 on
  // frame 68.
  if (c >= kKnightShows && c <= kKnightStands) y = kKnightHeight + kKnightRise * static_cast<float>(kKnightStands - c);
  if (c >= kKnightOrbits) {
    // It drifts toward the side the guardian faces, which is the player's.
    const OBJ_STATUS* guardian = owner.get();
    const bool left = guardian && (guardian->state & 0x1);
    orbitSpeed = std::clamp(orbitSpeed + (left ? -kOrbitPull : kOrbitPull), -kOrbitTopSpeed, kOrbitTopSpeed);
    orbitAngle += orbitSpeed;
  }
  const RingPoint at = ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, kDepthEnemyBody};
  SetSpriteAngle(s, at.angle + kPi);
  counter += 1;
}

void ENE_ETERNAL_KNIGHT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  SparkAndLoseHpOnPlayerContact(*this, other, ownSprite, otherSprite);
}

void ENE_ETERNAL_KNIGHT::TestContacts() {
  if (counter < kKnightShows || (state & kStateBursting)) return;
  TestContactsAlways(*this);
  // The blade keeps whatever position was copied in last, so the copy has to come before its test.
  blade.x = x;
  blade.y = y;
  blade.TestContacts();
}
