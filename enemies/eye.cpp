/*
 * Runs a creature that walks along one row and fires at intervals, together with a motionless copy
 * of it to stand on. Update hands the frame to StepWalkingEye, which moves, draws and counts, and
 * its result decides whether a shot may leave. The facing bit in state steers both the walk and
 * the shot, and the contact methods pass hits on to shared helpers. The copy neither walks nor
 * counts.
 */
#include "enemies/eye.h"

#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kDefEye = 201;
constexpr int32_t kEyeLife = 300;
constexpr float kEyeSpeed = 2;
constexpr int32_t kFirePeriod = 120;

}  // namespace

void SetUpEyeBody(OBJ_STATUS& eye, float tileX, float tileY, uint8_t facingLeft, float halfSize) {
  eye.life = kEyeLife;
  eye.power = kEnemyBodyPower;
  eye.state = facingLeft ? kStateFacingLeft : 0;
  eye.x = tileX * kTileSize + kTileSize / 2;
  eye.y = tileY * kTileSize + kTileSize / 2;
  eye.halfWidth = eye.halfHeight = halfSize;
}

bool StepWalkingEye(OBJ_STATUS& eye) {
  if (eye.life <= 0) {
    SpawnDeathBurst(eye, kDefDebris);
    return false;
  }
  const float speed = (eye.state & kStateFlashing) ? 0 : kEyeSpeed;
  eye.x += (eye.state & kStateFacingLeft) ? -speed : speed;
  const BoxMapHit wall = CollideBoxWithMap(eye, CHIP_ENEMY);
  if (wall.hit) {
    // The push-out has to go with the turn: a flashing eye stands at speed 0 but is still tested
    // against the map, and if it were left inside the wall it would turn about on every such
    // frame.
    eye.state ^= kStateFacingLeft;
    eye.x += wall.pushOutX;
  }
  eye.x = WrapIntoRing(eye.x, static_cast<float>(RingCircumference()));
  ProjectEnemySprite(eye, eye.mainSprite, kDepthEnemyBody);
  // A hit holds both the walk (above) and the count.
  if (RunHitFlash(eye, eye.mainSprite)) return false;
  eye.counter += 1;
  return true;
}

ENE_EYE::ENE_EYE(float tileX, float tileY, uint8_t facingLeft) : WithHitTimers<OBJ_STATUS>(1) {
  SetUpEyeBody(*this, tileX, tileY, facingLeft, 20);
  StartEnemySprite(*this, kDefEye, kWordEnemy, kDepthEnemyBody);
}

void ENE_EYE::Update() {
  // The step must come first, since counter is tested after it has been raised. A flashing eye
  // holds its count, perhaps at 120, and the false result then keeps it from firing again on every
  // held frame.
  if (StepWalkingEye(*this) && counter % kFirePeriod == 0)
    SpawnObject<ENE_EYE_SHOT>(x, y, (state & kStateFacingLeft) ? -1.0f : 1.0f);
}

void ENE_EYE::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeEyeHit(*this, other, ownSprite, otherSprite);
}

void ENE_EYE::TestContacts() { TestContactsAfterCooldown(*this); }

ENE_EYE_STOP::ENE_EYE_STOP(float tileX, float tileY, uint8_t facingLeft) : WithHitTimers<OBJ_FLOORBASE>(1) {
  SetUpEyeBody(*this, tileX, tileY, facingLeft, 16);
  if (!StartEnemySprite(*this, kDefEye, kWordStopFloor, kDepthEnemyBody)) return;
  // Frozen in time: the picture does not animate.
  nobra::SpritePool[mainSprite].animTimer = 0;
}

void ENE_EYE_STOP::Update() {
  if (life <= 0) {
    SpawnDeathBurst(*this, kDefDebris);
    return;
  }
  ProjectEnemySprite(*this, mainSprite, kDepthEnemyBody);
  RunHitFlash(*this, mainSprite);
}

void ENE_EYE_STOP::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeFrozenCopyHit(*this, other, otherSprite, DamageRule::kEye);
}

void ENE_EYE_STOP::TestContacts() { TestFloorObjectContactsAfterCooldown(*this); }
