/*
 * Runs an eye that fires homing orbs, and the orb itself. The eye leaves its walk and its hits to
 * the eye helpers and adds only the shot. The orb is steered through its sprite: each Update sets
 * angle, speed and size from counter, turning toward the player's sprite at first, and later
 * switches to the bursting state, which PopShot then handles. Its halo and light are separate
 * sprites that the orb owns and its destructor frees.
 */
#include "enemies/dark_eye.h"

#include <algorithm>
#include <cmath>

#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/eye.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kDefDarkEye = 255;
constexpr int32_t kFirePeriod = 180;

constexpr int32_t kHomingFrames = 240;
constexpr int32_t kShotFrames = 420;
constexpr float kTurnStep = kPi / 60;
constexpr float kLeastSpeed = 1.5f;
constexpr int32_t kHaloPulsePeriod = 120;
constexpr ShotBurst kOrbBurst{kDefBurstParticle, 0, true};

}  // namespace

ENE_DARKEYE::ENE_DARKEYE(float tileX, float tileY, uint8_t facingLeft) : WithHitTimers<OBJ_STATUS>(1) {
  SetUpEyeBody(*this, tileX, tileY, facingLeft, 20);
  StartEnemySprite(*this, kDefDarkEye, kWordEnemy, kDepthEnemyBody);
}

void ENE_DARKEYE::Update() {
  if (!StepWalkingEye(*this) || counter % kFirePeriod != 0) return;
  // Level on the screen the way it faces, whatever way its mirrored picture
  // is turned.
  const float ringAngle = x / RingRadius();
  // Angles run from the +y screen axis toward +x, as in ProjectToRing, so at ring angle 0 adding a
  // quarter turn points right and subtracting one points left.
  SpawnObject<ENE_DARKEYE_SHOT>(x, y, (state & kStateFacingLeft) ? ringAngle - kPi / 2 : ringAngle + kPi / 2);
}

void ENE_DARKEYE::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeEyeHit(*this, other, ownSprite, otherSprite);
}

void ENE_DARKEYE::TestContacts() { TestContactsAfterCooldown(*this); }

ENE_DARKEYE_SHOT::ENE_DARKEYE_SHOT(float worldX, float worldY, float angle) : ESHOT_OBJ(1) {
  SetUpEnemyShot(*this, worldX, worldY, kPlainShot);
  // Leaving here keeps haloSprite and lightSprite at 0, since there is no main sprite to attach
  // them to.
  if (!StartEnemySprite(*this, kDefEyeShot, kWordEnemyShot, kDepthEnemyShot)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, angle);
  nobra::ComputeSpriteTransform(s, true);
  StartGuardedSound(kSeShotFired, kOnceShotFired);
  haloSprite = AttachEnemyHalo(mainSprite, kDepthEnemyShot);
  lightSprite = AttachEnemyLight(mainSprite, kDepthEnemyShot, 0.5f, 2);
}

ENE_DARKEYE_SHOT::~ENE_DARKEYE_SHOT() {
  nobra::FreeSprite(static_cast<int32_t>(haloSprite));
  nobra::FreeSprite(static_cast<int32_t>(lightSprite));
}

void ENE_DARKEYE_SHOT::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // Distance from the ring's centre over the radius is the ring's scale at this spot, so speed and
  // size below match the surroundings wherever the orb flies.
  const float k = std::hypot(s.pos.x, s.pos.y) / RingRadius();
  if (state & kStateBursting) {
    PopShot(*this, kOrbBurst, k);
    return;
  }
  if (counter < kHomingFrames) {
    // Toward the player's picture by at most a fixed step a frame.
    const nobra::Sprite& player = nobra::SpritePool[kPlayerPictureSprite];
    // The x difference goes first because sprite angles are measured from the +y axis.
    const float target = std::atan2(player.pos.x - s.pos.x, player.pos.y - s.pos.y);
    // The step is always the full 3 degrees, so an orb already on course swings slightly to either
    // side of it.
    SetSpriteAngle(s, s.angle + (AngleDelta(s.angle, target) > 0 ? kTurnStep : -kTurnStep));
  }
  // Fast out of the eye, slowing to a drift by its 33rd frame.
  s.speed = k * std::max(static_cast<float>(40 - counter) * 0.2f, kLeastSpeed);
  s.speedDelta = 0;
  s.speedTarget = 0;
  s.scale = {k * 0.5f, k * 0.5f};
  // Takes effect in the next Update; this frame still draws its trail and halo.
  if (counter == kShotFrames) state = kStateBursting;
  SpawnEyeShotTrail(mainSprite, counter);
  if (haloSprite != 0) {
    // Swings between 1.8 and 2.2: counter 30 gives the largest halo, counter 90 the smallest.
    const float pulse = 2 + 0.2f * std::sin(static_cast<float>(counter) * kTwoPi / kHaloPulsePeriod);
    nobra::SpritePool[haloSprite].scale = {pulse, pulse};
  }
  counter += 1;
}

void ENE_DARKEYE_SHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeShotHit(*this, other, ownSprite, otherSprite);
}

void ENE_DARKEYE_SHOT::TestContacts() { TestShotContacts(*this); }
