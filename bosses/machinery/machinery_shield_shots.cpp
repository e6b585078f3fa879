/*
 * Flies two kinds of enemy shot over the ring plane. Each constructor gets its sprite through
 * StartPlaneShot and sizes it by its distance from the origin over RingRadius; the updates scale
 * speed the same way, so a shot is smaller and slower near the centre. The homing shot bends
 * toward the player a little each frame and bursts on the update after it is spent. The reflected
 * shot runs its legs off one counter and looks up its core and its target plate afresh on every
 * update.
 */
#include "bosses/machinery/machinery_shield_shots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bosses/machinery/machinery_parts.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"

namespace {

constexpr uint32_t kWordShieldShot = 0x410008;    // enemy shot; only the player's body and stamp meet it
constexpr uint32_t kWordReflectShot = 0x84300a8;  // a breaker, dash-proof enemy shot
constexpr float kTurnLimit = 0.034906585f;        // 2 degrees
constexpr float kTopSpeed = 10;
constexpr int32_t kTrailFrames = 10;
constexpr float kReachScales = 10;

void SetShotValues(ESHOT_OBJ& shot) {
  shot.power = 20;
  shot.knockbackX = 8;
  shot.knockbackY = -8;
  shot.stunFrames = 60;
  shot.halfWidth = shot.halfHeight = 5;
}

// A sprite at distance RingRadius() from the origin gets 1, one at half that distance 0.5.
float ScaleOf(const nobra::Sprite& s) { return std::sqrt(s.pos.x * s.pos.x + s.pos.y * s.pos.y) / RingRadius(); }

// The world position of the player's body, as a point of the ring plane.
nobra::Vec2 PlayerBodyPoint() {
  const nobra::Sprite& body = nobra::SpritePool[kPlayerHitSprite];
  return {body.world.m[3][0], body.world.m[3][1]};
}

}  // namespace

// ---- Shield shot.

BOSS_MACHINERY_GUARDMAN_SHIELDSHOT::BOSS_MACHINERY_GUARDMAN_SHIELDSHOT(float screenX, float screenY, float angle)
    : ESHOT_OBJ(1) {
  SetShotValues(*this);
  counter = kFirstFrame;
  if (!StartPlaneShot(*this, screenX, screenY, angle, 0, kDefGlowRed, kWordShieldShot)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float k = ScaleOf(s);
  s.scale = {k, 2 * k};
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  StartGuardedSound(kSeLaser, kOnceLaser);
}

void BOSS_MACHINERY_GUARDMAN_SHIELDSHOT::Update() {
  if (state == kSpent) {
    BurstSpentShot(mainSprite, kDefGlowRed, 1.0f / 30);
    alive = 0;
    return;
  }
  if (nobra::Sprite* trail = SpawnEffectCopy(mainSprite, kTrailFrames)) {
    trail->color.a = 1;
    trail->fadeFrames = 0;
    // Without this the copy would keep the shot's own speed and fly along with it instead of
    // marking where it was.
    trail->speed = trail->speedDelta = trail->speedTarget = 0;
  }
  const float k = FollowMainSprite(*this);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.scale = {k, 3 * k};
  const nobra::Vec2 target = PlayerBodyPoint();
  // atan2 takes x first because angle 0 points along +y here.
  const float d = AngleDelta(s.angle, std::atan2(target.x - s.pos.x, target.y - s.pos.y));
  SetSpriteAngle(s, s.angle + std::clamp(d, -kTurnLimit, kTurnLimit));
  // The counter starts at -40, so the factor falls from 40 / 8 = 5 to 0 at counter 0, then climbs
  // to the cap of 10 at counter 80.
  s.speed = std::min(static_cast<float>(std::abs(counter)) / 8, kTopSpeed) * k;
  s.speedDelta = s.speedTarget = 0;
  // The burst comes one update later, when the branch at the top sees kSpent.
  if (CollideBoxWithMap(*this, 0x8).hit) state = kSpent;
  counter += 1;
  if (counter == kLastFrame) alive = 0;
}

void BOSS_MACHINERY_GUARDMAN_SHIELDSHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  DieOnPlayerContact(*this, other, ownSprite, otherSprite);
}

void BOSS_MACHINERY_GUARDMAN_SHIELDSHOT::TestContacts() { TestContactsUnlessDead(*this); }

// ---- Reflected shot.

BOSS_MACHINERY_GUARDMAN_REFLECTSHOT::BOSS_MACHINERY_GUARDMAN_REFLECTSHOT(float screenX, float screenY, ObjRef firedBy)
    : ESHOT_OBJ(1), core(firedBy), plateIndex(0) {
  SetShotValues(*this);
  if (!StartPlaneShot(*this, screenX, screenY, 0, 0, kDefGlowBolt, kWordReflectShot)) return;
  plateIndex = static_cast<int32_t>(platform::crtRand() % 3);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float k = ScaleOf(s);
  s.scale = {k, 2 * k};
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  StartGuardedSound(kSeLaser2, kOnceLaser2);
}

void BOSS_MACHINERY_GUARDMAN_REFLECTSHOT::Update() {
  // The core is held by handle and may vanish in flight, so it is looked up again before each use.
  const auto* source = core.getAs<ReflectShotSource>();
  if (counter >= kLastFrame || !source || source->ShieldFallen()) {
    alive = 0;
    return;
  }
  const float k = FollowMainSprite(*this);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.scale = {k, 2 * k};
  const nobra::Sprite* plate = nobra::GetSprite(static_cast<int32_t>(source->RicochetPlateSprite(plateIndex)));
  if (plate && counter < kLastLeg) SetSpriteAngle(s, std::atan2(plate->pos.x - s.pos.x, plate->pos.y - s.pos.y));
  // The remainder restarts at every ricochet, so each leg begins at rest and reaches full speed
  // after 50 frames.
  s.speed = std::min(static_cast<float>(std::abs(counter % 1000)) / 5, kTopSpeed) * k;
  s.speedDelta = s.speedTarget = 0;
  // A missing plate must be tested first, since the distance reads it. With all three missing,
  // three updates take the counter from 0 to 3000.
  if (counter < kLastLeg && (!plate || std::hypot(plate->pos.x - s.pos.x, plate->pos.y - s.pos.y) < kReachScales * k))
    Ricochet();
  if (nobra::Sprite* trail = SpawnEffectCopy(mainSprite, kTrailFrames)) {
    nobra::SetSpriteDef(*trail, kDefGlowBolt);
    trail->speed = trail->speedDelta = trail->speedTarget = 0;
  }
  counter += 1;
}

void BOSS_MACHINERY_GUARDMAN_REFLECTSHOT::Ricochet() {
  // Rounds up to the next thousand: 57 becomes 1000 and 1000 becomes 2000. Update then adds 1, so
  // the new leg's first update sees remainder 1.
  counter = (counter + 1000) / 1000 * 1000;
  plateIndex = (plateIndex + 1) % 3;
  StartEffectSound(kSeReflect);
  // Only the last leg aims here, once; Update stops steering from kLastLeg on, which keeps that
  // flight straight.
  if (counter != kLastLeg) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const nobra::Vec2 target = PlayerBodyPoint();
  SetSpriteAngle(s, std::atan2(target.x - s.pos.x, target.y - s.pos.y));
}

void BOSS_MACHINERY_GUARDMAN_REFLECTSHOT::TestContacts() { TestContactsUnlessDead(*this); }
