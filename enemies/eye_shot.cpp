/*
 * Flies a shot that bounces off floors and bursts on ceilings. Update either pops it, once the
 * bursting bit is set, or flies it for one frame: across, down, gravity, then picture and trail.
 * Setting the bit does not cut the current flight short, so the burst begins with the next Update.
 */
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

constexpr float kGravity = 0.5f;
constexpr float kBounce = -0.9f;
constexpr float kLeastBounceSpeed = -6;
constexpr float kPictureScale = 0.5f;
constexpr ShotBurst kEyeShotBurst{kDefBurstParticle, 0, true};

}  // namespace

ENE_EYE_SHOT::ENE_EYE_SHOT(float worldX, float worldY, float speedX) : ESHOT_OBJ(1), velocityX(speedX) {
  SetUpEnemyShot(*this, worldX, worldY, kPlainShot);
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
  MoveShotAcross(*this, velocityX);
  if (MoveShotDown(*this, velocityY)) {
    // A ceiling ends it; a floor throws it up again.
    if (velocityY < 0) state = kStateBursting;
    velocityY *= kBounce;
    // Up is negative, so a fall at 10 comes back at -9, while one at 4 would give -3.6 and is
    // raised to -6. After a ceiling the value no longer matters, because the next Update bursts
    // the shot.
    if (velocityY > kLeastBounceSpeed) velocityY = kLeastBounceSpeed;
  }
  velocityY += kGravity;
  // Nothing else ends a shot that falls through an open bottom.
  if (OutsideMapRows(y)) {
    alive = 0;
    return;
  }

  PlaceShotPicture(*this, kPictureScale);
  SpawnEyeShotTrail(mainSprite, counter);
  counter += 1;
}

void ENE_EYE_SHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeShotHit(*this, other, ownSprite, otherSprite);
}

void ENE_EYE_SHOT::TestContacts() { TestShotContacts(*this); }
