/*
 * Runs a creature that throws a fan of shots at counter 0 and wanders for the rest of a 181-update
 * cycle. FireFan takes one aim from the body sprite to the player's picture and gives each shot
 * its own direction and speed; from then on the shots fly by themselves through StepExSpreadShot,
 * whatever happens to the creature.
 */
#include "enemies/ex_yellow.h"

#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_frame.h"
#include "enemies/ex_enemy_parts.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kDefYellow = 518;
constexpr int32_t kDefYellowSpark = 303;
constexpr int32_t kDefYellowShard = 337;
constexpr int32_t kCycleLast = 180;
constexpr int32_t kFanShots = 16;

constexpr int32_t kFanShotFlight = 180;

}  // namespace

ENE_EXYELLOW::ENE_EXYELLOW(float tileX, float tileY) : WithHitTimers<OBJ_STATUS>(1) {
  StartExBody(*this, tileX, tileY, kDefYellow, kWordEnemy, kExLife);
}

void ENE_EXYELLOW::Update() {
  if (life <= 0) {
    SpawnExDeathBurst(*this, kDefYellowSpark, kDefYellowShard);
    return;
  }
  PlaceExBody(*this);
  RunExFlash(*this, mainSprite);
  if (IdleThisFrame(*this)) return;
  // A player out of range at counter 0 gets no fan until the counter comes round again.
  if (counter == 0 && PlayerWithin(*this, kExFireRange)) FireFan();
  StepExWander(*this, heading, kCycleLast);
}

// Sixteen shots at 2 to 6 pixels a frame, each within 30 degrees of the
// player, and one sound for the fan.
void ENE_EXYELLOW::FireFan() {
  const nobra::Vec3 p = nobra::SpritePool[mainSprite].pos;
  const float aim = PlaneAngleToPlayer(p);
  for (int32_t n = 0; n < kFanShots; ++n) {
    SpawnObjectWith([p, aim] {
      const float speed = (RandUnit() + 0.5f) * 4;
      const float direction = aim + (RandUnit() - 0.5f) * kTwoPi / 6;
      return new ENE_EXYELLOW_SHOT(p.x, p.y, direction, speed);
    });
  }
  StartEffectSound(kSeShotFired);
}

void ENE_EXYELLOW::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeAttackHit(*this, other, otherSprite, DamageRule::kPlain, kHitFlashLength);
}

void ENE_EXYELLOW::TestContacts() { TestContactsPlayerAlways(*this); }

ENE_EXYELLOW_SHOT::ENE_EXYELLOW_SHOT(float screenX, float screenY, float direction, float speed)
    : ESHOT_OBJ(1), speed(speed) {
  StartExSpreadShot(*this, screenX, screenY, direction, kDefYellowSpark, kWordPlayerOnlyShot);
}

// 180 moving frames carry a shot 360 to 1080 world pixels, unless it meets a wall or the player
// first.
void ENE_EXYELLOW_SHOT::Update() { StepExSpreadShot(*this, speed, kFanShotFlight, 2); }

void ENE_EXYELLOW_SHOT::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  // Among contacts, only the player's body ends the flight; attacks and shot blockers, which stop
  // the green fragments, do not.
  if (Categories(CollisionWordOf(otherSprite)) & kCatPlayerBody) counter = kFanShotFlight;
}

void ENE_EXYELLOW_SHOT::TestContacts() { TestContactsAlways(*this); }
