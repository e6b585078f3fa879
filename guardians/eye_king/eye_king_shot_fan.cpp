// EYE_KING_SHOT1 (the fan shot) and EYE_KING_SHOT4 (the homing shot): both
// fly with their sprite, burst on walls that stop enemy shots and on the
// player.
#include <cmath>

#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eye_king/eye_king_effects.h"
#include "guardians/eye_king/eye_king_shots.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr uint32_t kWordFanShot = 0x430028;  // also reaches a dashing player
constexpr uint32_t kWordHomingShot = 0x430008;
constexpr int32_t kHoverStart = 32;
constexpr int32_t kTurnFrame = 96;
constexpr int32_t kFullSpeedFrame = 140;
constexpr int32_t kHomingFrames = 60;
constexpr int32_t kHomingTrailFrames = 16;
constexpr int32_t kEffectFrames = 30;

uint32_t CategoriesOf(uint32_t sprite) { return Categories(CollisionWordOf(sprite)); }

// Everything the two shots share at their start.
bool StartFlyingShot(ESHOT_OBJ& shot, float angle, uint32_t word) {
  if (!StartEnemySprite(shot, kDefEyeShot, word, kDepthEnemyShot)) return false;
  SetSpriteAngle(nobra::SpritePool[shot.mainSprite], angle);
  StartGuardedSound(kSeShotFired, kOnceShotFired);
  return true;
}

// World position from the sprite and the burst bit on a wall; the ring
// scale, or 0 with the shot ended.
float FollowSprite(ESHOT_OBJ& shot) {
  const float r = FollowRingSprite(shot);
  if (r != 0 && CollideBoxWithMap(shot, CHIP_ENEMYSHOT).hit) shot.state |= kStateBursting;
  return r;
}

// The start of a frame: the burst, or the world position from the sprite.
// The ring scale there, or 0 when nothing more is to be done this frame.
float StartShotFrame(ESHOT_OBJ& shot) {
  if (shot.state & kStateBursting) {
    PopEyeKingShot(shot);
    return 0;
  }
  return FollowSprite(shot);
}

}  // namespace

EYE_KING_SHOT1::EYE_KING_SHOT1(float worldX, float worldY, float angle, uint8_t side) : ESHOT_OBJ(1) {
  SetUpEyeKingShot(*this, {8, -4, 12, 100, 15}, worldX, worldY);
  state = side & 1;
  StartFlyingShot(*this, angle, kWordFanShot);
}

void EYE_KING_SHOT1::Update() {
  const float r = StartShotFrame(*this);
  if (r == 0) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.scale = {0.5f * r, 0.5f * r};
  const int32_t c = counter;
  if (c < kHoverStart)
    s.speed = static_cast<float>(kHoverStart - c) * 8 * r / kHoverStart;
  else if (c < kTurnFrame)
    s.speed = 0;
  else if (c < kFullSpeedFrame)
    s.speed = static_cast<float>(c - kTurnFrame) * 12 * r / (kFullSpeedFrame - kTurnFrame);
  else
    s.speed = 12 * r;
  s.speedDelta = 0;
  s.speedTarget = 0;
  if (c == kTurnFrame) SetSpriteAngle(s, s.angle + ((state & 1) ? kPi / 2 : -kPi / 2));
  SpawnEyeKingShotTrail(mainSprite, c);
  counter += 1;
}

void EYE_KING_SHOT1::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (FanShotHit(*this, other, otherSprite)) state |= kStateBursting;
}

void EYE_KING_SHOT1::TestContacts() { TestShotContacts(*this); }

EYE_KING_SHOT4::EYE_KING_SHOT4(float worldX, float worldY, float angle) : ESHOT_OBJ(1) {
  SetUpEyeKingShot(*this, {0, -5, 1, 500, 2}, worldX, worldY);
  StartFlyingShot(*this, angle, kWordHomingShot);
}

void EYE_KING_SHOT4::Update() {
  const float r = StartShotFrame(*this);
  if (r == 0) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.speed = 12 * r;
  s.scale = {0.5f * r, 0.5f * r};
  if (counter < kHomingFrames) {
    const nobra::Sprite& picture = nobra::SpritePool[kPlayerPictureSprite];
    const float toPlayer = std::atan2(picture.pos.x - s.pos.x, picture.pos.y - s.pos.y);
    SetSpriteAngle(s, s.angle + AngleDelta(s.angle, toPlayer) / 18);
  }
  if (counter % 2 == 0) {
    if (const int32_t index = SpawnEffectSprite(kEffectFrames, kDefEyeShot, 1, {0, 0, 0})) {
      nobra::Sprite& ring = nobra::SpritePool[index];
      ring.parent = static_cast<int32_t>(mainSprite);
      nobra::SetSpriteScale(ring, Vec2{1, 1}, Vec2{0.1f, 0.1f}, Vec2{10, 10});
      nobra::SetSpriteColor(ring, {96 / 255.0f, 96 / 255.0f, 1, 1}, kEffectFrames,
                            ColorRGBA{128 / 255.0f, 96 / 255.0f, 1, 0});
      SetAdditive(ring);
    }
  }
  if (const int32_t index = SpawnEffectSprite(kHomingTrailFrames, kDefEyeShot, 1, s.pos)) {
    nobra::Sprite& trail = nobra::SpritePool[index];
    trail.scale = s.scale;
    nobra::SetSpriteColor(trail, {160 / 255.0f, 96 / 255.0f, 1, 1}, kHomingTrailFrames,
                          ColorRGBA{128 / 255.0f, 96 / 255.0f, 1, 0});
    SetAdditive(trail);
  }
  counter += 1;
}

void EYE_KING_SHOT4::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // Player attacks pass through it.
  if (!other || !(CategoriesOf(otherSprite) & kCatPlayerBody)) return;
  life -= other->power;
  state |= kStateBursting;
}

void EYE_KING_SHOT4::TestContacts() { TestShotContacts(*this); }
