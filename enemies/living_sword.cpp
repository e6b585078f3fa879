#include "enemies/living_sword.h"

#include <cmath>

#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefSword = 218;
constexpr int32_t kSwordLife = 500;
constexpr int32_t kSeWake = 27;
constexpr float kWakeReachX = 200;
constexpr float kWakeReachY = 120;
constexpr float kDeathSpin = kPi / 10;

// The sword's cycle, by its counter once awake.
constexpr int32_t kSpinFrom = 60;
constexpr int32_t kLungeFrom = 120;
constexpr int32_t kBackOffFrom = 180;
constexpr int32_t kCycleEnd = 240;

// The sword's top sits 10 pixels above its tile's centre.
void PlaceOnTile(OBJ_STATUS& sword, float tileX, float tileY) {
  sword.life = kSwordLife;
  sword.power = kEnemyBodyPower;
  sword.x = tileX * kTileSize + kTileSize / 2;
  sword.y = tileY * kTileSize + 10;
}

}  // namespace

ENE_LIVINGSWORD_SHOT::ENE_LIVINGSWORD_SHOT() : ESHOT_OBJ(1) {
  knockbackX = 4;
  knockbackY = -3;
  stunFrames = 4;
  power = 5;
}

void ENE_LIVINGSWORD_SHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  SparkOnPlayerContact(*this, other, ownSprite, otherSprite);
}

void ENE_LIVINGSWORD_SHOT::TestContacts() { TestShotContacts(*this); }

ENE_LIVINGSWORD::ENE_LIVINGSWORD(float tileX, float tileY) : WithHitTimers<OBJ_STATUS>(1) {
  PlaceOnTile(*this, tileX, tileY);
  halfWidth = halfHeight = 8;
  if (!StartEnemySprite(*this, kDefSword, kWordEnemy, kDepthEnemyBody)) return;
  heading = nobra::SpritePool[mainSprite].angle;
  if (!StartBladeSprite(blade, mainSprite, 40, 10)) alive = 0;
}

void ENE_LIVINGSWORD::Update() {
  if (life <= 0) {
    StepFadingDeath(*this, kDeathSpin);
    return;
  }
  FlyOnTheMap();
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (flashFrames != 0) {
    // A hit holds it where it is.
    TintHitFlash(mainSprite, flashFrames);
    flashFrames -= 1;
    s.speed = s.speedDelta = s.speedTarget = 0;
    return;
  }
  s.speedDelta = s.speedTarget = 0;
  // This frame's changes of the factor take effect from the next one.
  s.speed = speedFactor * s.scale.x;
  Act();
}

// The engine moved the sprite in the ring plane; the world position follows
// it and the tiles push it out, then the picture is put back where the
// pushed position projects.
void ENE_LIVINGSWORD::FlyOnTheMap() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const PlanePoint at = ScreenToWorld(s.pos.x, s.pos.y);
  x = at.x;
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMY); hit.hit) x += hit.pushOutX;
  y = at.y;
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMY); hit.hit) y += hit.pushOutY;
  const RingPoint ring = ProjectToRing(x, y);
  s.pos.x = ring.screenX;
  s.pos.y = ring.screenY;
  s.scale = {ring.scale, ring.scale};
  SetSpriteAngle(s, heading);
}

void ENE_LIVINGSWORD::Act() {
  if (!(state & kStateAwake)) {
    if (std::fabs(WrapDeltaX(x, gamePlayer.x)) < kWakeReachX && std::fabs(y - gamePlayer.y) < kWakeReachY) {
      speedFactor = -2;  // rises straight inward until its first spin
      state |= kStateAwake;
      StartEffectSound(kSeWake);
    }
    return;
  }
  const int32_t c = counter;
  if (c == kSpinFrom) speedFactor = 0;
  if (c >= kSpinFrom && c < kLungeFrom) heading += kPi / 10;  // three turns
  if (c == kLungeFrom) heading = PlaneAngleBetween(mainSprite, kPlayerPicture);
  if (c >= kLungeFrom && c < kBackOffFrom) speedFactor = static_cast<float>(kBackOffFrom - c) * 8 / 60;
  if (c == kBackOffFrom) speedFactor = -1;
  // Backing off, it keeps turning its point toward the player.
  if (c >= kBackOffFrom) heading += AngleDelta(heading, PlaneAngleBetween(mainSprite, kPlayerPicture)) / 20;
  counter += 1;
  if (counter == kCycleEnd) counter = kSpinFrom;
  SpawnSwordTrail(mainSprite);
}

void ENE_LIVINGSWORD::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  SparkAndLoseHpOnPlayerContact(*this, other, ownSprite, otherSprite);
  TakeAttackHit(*this, other, otherSprite, DamageRule::kCrossBreaker, kHitFlashLength);
}

// The cooldown holds back the blade's test as well as the body's.
void ENE_LIVINGSWORD::TestContacts() {
  if (hitCooldown != 0) {
    hitCooldown -= 1;
    return;
  }
  TestContactsAlways(*this);
  blade.x = x;
  blade.y = y;
  blade.TestContacts();
}

ENE_LIVINGSWORD_STOP::ENE_LIVINGSWORD_STOP(float tileX, float tileY) : WithHitTimers<OBJ_FLOORBASE>(1) {
  PlaceOnTile(*this, tileX, tileY);
  halfWidth = 4;
  halfHeight = 34;
  StartEnemySprite(*this, kDefSword, kWordStopFloor, kDepthEnemyBody);
}

void ENE_LIVINGSWORD_STOP::Update() {
  if (life > 0) {
    RunHitFlash(*this, mainSprite);
    return;
  }
  // It can be stood on until its first dying frame.
  if (!(state & kStateBursting)) nobra::SpritePool[mainSprite].collisionWord = 0;
  StepFadingDeath(*this, 0);
}

void ENE_LIVINGSWORD_STOP::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeFrozenCopyHit(*this, other, otherSprite, DamageRule::kCrossBreaker);
}

void ENE_LIVINGSWORD_STOP::TestContacts() { TestFloorObjectContactsAfterCooldown(*this); }
