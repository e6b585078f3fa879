/*
 * Adapts the shared snowball code to a ball with a given HP and first counter. The constructor
 * fills the fields before StartSnowball runs, and StepSnowball gets a callback that makes the
 * pieces.
 */
#include "enemies/ex_snow.h"

#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/snow.h"

namespace {

constexpr int32_t kPieceFirstCounter = -20;
constexpr int32_t kStartCooldown = 10;

}  // namespace

ENE_EXSNOW::ENE_EXSNOW(float worldX, float worldY, int32_t hp, int32_t firstCounter) : WithHitTimers<OBJ_STATUS>(1) {
  x = worldX;
  y = worldY;
  counter = firstCounter;
  life = hp;
  power = kEnemyBodyPower;
  hitCooldown = kStartCooldown;
  StartSnowball(*this, heading);
}

void ENE_EXSNOW::Update() {
  const auto split = [](OBJ_STATUS& ball) {
    // Each piece gets the whole remaining life, not half, and -20 throws it at 20 / 3, about 6.7,
    // pixels a frame.
    SpawnObject<ENE_EXSNOW>(ball.x, ball.y, ball.life, kPieceFirstCounter);
    SpawnObject<ENE_EXSNOW>(ball.x, ball.y, ball.life, kPieceFirstCounter);
  };
  StepSnowball(*this, heading, split);
}

void ENE_EXSNOW::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeSnowballHit(*this, other, ownSprite, otherSprite);
}

void ENE_EXSNOW::TestContacts() { TestContactsAfterCooldown(*this); }
