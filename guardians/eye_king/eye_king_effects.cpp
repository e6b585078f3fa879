/*
 * Spawns the short-lived sprites around the eye king and its shots, and works out the rules for
 * its fan shots and strafes. An effect asks SpawnEffectSprite for a slot, takes index 0 as none
 * free, and sets its tweens once, so nothing here updates it later. Some effects hang on a parent
 * and move with it, while others start at a copied position and stay behind or fly off.
 * SpotOfSprite and FollowRingSprite run from screen to world, for shots whose sprite leads their
 * position. The strafe functions keep no state and depend on the caller's phase counter.
 */
#include "guardians/eye_king/eye_king_effects.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_status.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr int32_t kDefShotParticle = 306;
constexpr int32_t kDefSpark = 316;
constexpr int32_t kEffectFrames = 30;
constexpr int32_t kRingPeriod = 4;
constexpr ShotBurst kEyeKingShotBurst{kDefShotParticle, 0, true, 2};
constexpr int32_t kFlashFrames = 16;
constexpr float kParentedDepth = -0.2f;
constexpr float kStrafeMargin = 120;
constexpr float kStrafeTopSpeed = 20;

}  // namespace

void PopEyeKingShot(OBJ_STATUS& shot) {
  // The shots fly without a speed tween, so a speed of 0 stops them.
  const nobra::Sprite* own = nobra::GetSprite(static_cast<int32_t>(shot.mainSprite));
  // The burst is sized by the shot's own picture, or by 1 if its sprite is gone.
  PopShot(shot, kEyeKingShotBurst, own ? own->scale.x : 1);
}

// The ring is parented and travels with the shot; the copy is not, so it stays where the shot was.
// At counter 4 both appear, at counter 2 only the copy.
void SpawnEyeKingShotTrail(uint32_t shotSprite, int32_t counter) {
  const nobra::Sprite* shot = nobra::GetSprite(static_cast<int32_t>(shotSprite));
  if (!shot) return;
  if (counter % kRingPeriod == 0) {
    if (const int32_t index = SpawnEffectSprite(kEffectFrames, kDefEyeShot, 1, {0, 0, 0})) {
      nobra::Sprite& ring = nobra::SpritePool[index];
      ring.parent = static_cast<int32_t>(shotSprite);
      nobra::SetSpriteScale(ring, Vec2{1, 1}, Vec2{0.1f, 0.1f}, Vec2{10, 10});
      nobra::SetSpriteColor(ring, {96 / 255.0f, 1, 96 / 255.0f, 1}, kEffectFrames,
                            ColorRGBA{96 / 255.0f, 1, 96 / 255.0f, 0});
      SetAdditive(ring);
    }
  }
  if (counter % 2 == 0) {
    if (const int32_t index = SpawnEffectSprite(kEffectFrames, kDefEyeShot, 1, shot->pos)) {
      nobra::Sprite& trail = nobra::SpritePool[index];
      trail.scale = shot->scale;
      nobra::SetSpriteColor(trail, {160 / 255.0f, 1, 160 / 255.0f, 1}, kEffectFrames,
                            ColorRGBA{64 / 255.0f, 1, 64 / 255.0f, 0});
      SetAdditive(trail);
    }
  }
}

void SpawnPlayerSparkBurst(int32_t count) {
  const nobra::Sprite& picture = nobra::SpritePool[kPlayerPictureSprite];
  const nobra::Vec3 at{picture.pos.x, picture.pos.y, kDepthDebris};
  const float k = picture.scale.x;
  for (int32_t n = 0; n < count; ++n) {
    const int32_t index = SpawnEffectSprite(kEffectFrames, kDefSpark, 1, at);
    if (!index) continue;
    nobra::Sprite& spark = nobra::SpritePool[index];
    const float size = (RandUnit() * 0.8f + 0.6f) * k;
    nobra::SetSpriteScale(spark, Vec2{size, size}, Vec2{-size / kEffectFrames, -size / kEffectFrames}, Vec2{0, 0});
    SetSpriteAngle(spark, RandUnit() * kTwoPi);
    const float speed = (RandUnit() * 10 + 0.5f) * k;
    spark.speed = speed;
    spark.speedDelta = -speed / 20;
    // The speed passes 0 after 20 of the spark's 30 frames, so it drifts back inward for the last
    // 10.
    spark.speedTarget = -speed;
    SetAdditive(spark);
  }
  if (const int32_t index = SpawnEffectSprite(kEffectFrames, kDefBurstRing, 1, at)) {
    nobra::Sprite& ring = nobra::SpritePool[index];
    const float size = 5 * k;
    // Full size comes after 10 frames, while the fade takes all 30.
    nobra::SetSpriteScale(ring, Vec2{0, 0}, Vec2{size / 10, size / 10}, Vec2{size, size});
    SetSpriteAngle(ring, RandUnit() * kTwoPi);
    nobra::FadeSpriteAlpha(ring, kEffectFrames, 0.5f, 0);
    SetAdditive(ring);
  }
}

// A missing sprite gives the origin at scale 1. The ring's centre is the screen origin here: a
// sprite at (30, 40) on a radius of 100 has scale 0.5. The radius test avoids a division by zero.
RingPlaneSpot SpotOfSprite(uint32_t sprite) {
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(sprite));
  if (!s) return {0, 0, 1};
  const PlanePoint world = gameMap.ScreenToWorld(s->pos.x, s->pos.y);
  const float radius = RingRadius();
  const float scale = radius > 0 ? std::hypot(s->pos.x, s->pos.y) / radius : 1;
  return {world.x, world.y, scale};
}

float FollowRingSprite(ESHOT_OBJ& shot) {
  const RingPlaneSpot spot = SpotOfSprite(shot.mainSprite);
  shot.x = spot.x;
  shot.y = spot.y;
  if (OutsideMapRows(shot.y)) {
    shot.alive = 0;
    return 0;
  }
  return spot.scale;
}

// Changes only the shot's life; the caller must set the burst bit on true. A shot of life 100
// takes two attacks of power 40 and pops on the third, but pops on the first touch of the body.
bool FanShotHit(OBJ_STATUS& shot, const OBJ_STATUS* other, uint32_t otherSprite) {
  if (!other) return false;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  bool pops = false;
  if (categories & kCatPlayerBody) {
    shot.life -= other->power;
    pops = true;
  }
  if (categories & kCatPlayerAttack) {
    shot.life -= other->power;
    if (shot.life <= 0) pops = true;
  }
  return pops;
}

float EyeStrafeSpeed(int32_t c, int32_t phaseLength, float playerDx, float xSpeed) {
  const int32_t m = c % kEyeStrafePeriod;
  if (m == 0) {
    const bool shortOf = c % phaseLength == 0;
    const float toward = playerDx > 0 ? -kStrafeMargin : kStrafeMargin;
    const float t = playerDx + (shortOf ? toward : -toward);
    // Braking evenly over 40 frames covers 20 times the first speed, hence the 20. With the player
    // 300 away, the first strafe aims at 180 and starts at 9; a later one aims at 420, and its 21
    // is cut to 20.
    return std::clamp(t / 20, -kStrafeTopSpeed, kStrafeTopSpeed);
  }
  // Takes an equal step off each frame and reaches exactly 0 at m = 39, where the divisor is 1.
  if (m < kEyeStrafePeriod / 2) return xSpeed - xSpeed / static_cast<float>(kEyeStrafePeriod / 2 - m);
  return xSpeed;
}

// Fires at 40, 50, 60 and 70 of each period, after the braking is over.
bool EyeFanFires(int32_t c) { return c % kEyeStrafePeriod >= kEyeStrafePeriod / 2 && c % 10 == 0; }

// Over those four volleys c % 40 is 0, 10, 20 and 30, so the fan opens from 0.1 to about 0.49,
// 0.89 and 1.28 radians.
float EyeFanSpread(int32_t c) { return static_cast<float>(c % 40) * kTwoPi / 160 + 0.1f; }

void SpawnChargeFlash(uint32_t parent) {
  if (const int32_t index = SpawnEffectSprite(kFlashFrames, kDefSpark, 1, {0, 0, kParentedDepth})) {
    nobra::Sprite& glow = nobra::SpritePool[index];
    glow.parent = static_cast<int32_t>(parent);
    nobra::SetSpriteScale(glow, Vec2{1, 1}, Vec2{-1.0f / kFlashFrames, -1.0f / kFlashFrames}, Vec2{0, 0});
    SetAdditive(glow);
  }
  if (const int32_t index = SpawnEffectSprite(kFlashFrames, kDefSpark, 1, {0, 0, kParentedDepth})) {
    nobra::Sprite& ring = nobra::SpritePool[index];
    ring.parent = static_cast<int32_t>(parent);
    nobra::FadeSpriteAlpha(ring, kFlashFrames, 0.5f, 0);
    // The target of 10 is not reached: in 16 frames the ring grows from 0.5 to 4.5.
    nobra::SetSpriteScale(ring, Vec2{0.5f, 0.5f}, Vec2{0.25f, 0.25f}, Vec2{10, 10});
    SetAdditive(ring);
  }
}

void SpawnChargeBurst(const nobra::Sprite& at, float size) {
  for (int32_t i = 0; i < 64; ++i) {
    const int32_t index = SpawnEffectSprite(kFlashFrames, kDefShotParticle, 1, {at.pos.x, at.pos.y, kDepthDebris});
    // A missing slot costs one particle and leaves a gap, as each angle comes from i.
    if (!index) continue;
    nobra::Sprite& p = nobra::SpritePool[index];
    nobra::SetSpriteScale(p, Vec2{size, size}, Vec2{-size / kFlashFrames, -size / kFlashFrames}, Vec2{0, 0});
    SetSpriteAngle(p, static_cast<float>(i) * kTwoPi / 64);
    p.speed = 5 * size;
    p.speedDelta = -5 * size / kFlashFrames;
    p.speedTarget = 0;
    SetAdditive(p);
  }
}
