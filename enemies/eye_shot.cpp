#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/eye.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kShotPower = 20;
constexpr float kGravity = 0.5f;
constexpr float kBounce = -0.9f;
constexpr float kLeastBounceSpeed = -6;
constexpr float kPictureScale = 0.5f;
constexpr ShotBurst kEyeShotBurst{kDefBurstParticle, 0, true};

}  // namespace

ENE_EYE_SHOT::ENE_EYE_SHOT(float worldX, float worldY, float speedX) : ESHOT_OBJ(1), velocityX(speedX) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  life = 1;
  power = kShotPower;
  x = worldX;
  y = worldY;
  halfWidth = halfHeight = 10;
  if (!StartEnemySprite(*this, kDefEyeShot, kWordEnemyShot, kDepthEnemyShot)) return;
  StartGuardedSound(kSeShotFired, kOnceShotFired);
}

void ENE_EYE_SHOT::Update() {
  if (state & kStateBursting) {
    PopShot(*this, kEyeShotBurst, RingScaleAt(y));
    return;
  }
  Fly();
}

void ENE_EYE_SHOT::Fly() {
  x += velocityX;
  const BoxMapHit side = CollideBoxWithMap(*this, CHIP_ENEMYSHOT);
  if (side.hit) {
    state = kStateBursting;
    x += side.pushOutX;
  }
  x = WrapIntoRing(x, static_cast<float>(RingCircumference()));

  y += velocityY;
  const BoxMapHit floor = CollideBoxWithMap(*this, CHIP_ENEMYSHOT);
  if (floor.hit) {
    // A ceiling ends it; a floor throws it up again.
    if (velocityY < 0) state = kStateBursting;
    velocityY *= kBounce;
    if (velocityY > kLeastBounceSpeed) velocityY = kLeastBounceSpeed;
    y += floor.pushOutY;
  }
  velocityY += kGravity;
  // Nothing else ends a shot that falls through an open bottom.
  if (OutsideMapRows(y)) {
    alive = 0;
    return;
  }

  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const RingPoint at = ProjectToRing(x, y);
  s.pos.x = at.screenX;
  s.pos.y = at.screenY;
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale * kPictureScale, at.scale * kPictureScale};

  SpawnEyeShotTrail(mainSprite, counter);
  counter += 1;
}

void ENE_EYE_SHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeShotHit(*this, other, ownSprite, otherSprite);
}

void ENE_EYE_SHOT::TestContacts() { TestShotContacts(*this); }
