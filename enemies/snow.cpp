#include "enemies/snow.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefSnowball = 254;
constexpr int32_t kFullLife = 300;
constexpr int32_t kBurstLife = 70;  // at or below it bursts instead of breaking
constexpr int32_t kBroken = 255;
constexpr int32_t kDormant = 0;
constexpr int32_t kRolling = 1;
constexpr int32_t kPieceRollBack = -20;
constexpr int32_t kPieceCooldown = 10;  // the attack that broke it passes through its pieces
constexpr float kWakeDistance = 200;
constexpr float kMaxChaseSpeed = 2;
constexpr int32_t kHaloPulsePeriod = 300;

// Knocked back (counter below 0) it rolls along its heading, slowing to a
// stop; then it chases the player's body, gathering speed up to 2 a frame.
void Roll(OBJ_STATUS& ball, float heading) {
  float speed = 0;
  float direction = heading;
  if (ball.counter < 0) {
    speed = static_cast<float>(-ball.counter) / 3;
  } else {
    const OBJ_STATUS& body = gamePlayer.hurtProbe;
    direction = std::atan2(WrapDeltaX(ball.x, body.x), body.y - ball.y);
    speed = std::min(static_cast<float>(ball.counter) / 30, kMaxChaseSpeed);
  }
  ball.x += std::sin(direction) * speed;
  ball.x += CollideBoxWithMap(ball, CHIP_ENEMY).pushOutX;
  ball.y += std::cos(direction) * speed;
  ball.y += CollideBoxWithMap(ball, CHIP_ENEMY).pushOutY;
  ball.counter += 1;
}

}  // namespace

ENE_SNOW::ENE_SNOW(float a, float b, int32_t hp) : WithHitTimers<OBJ_STATUS>(1) {
  power = kEnemyBodyPower;
  if (hp == 0) {
    x = a * kTileSize + kTileSize / 2;
    y = b * kTileSize + kTileSize / 2;
    life = kFullLife;
    state = kDormant;
  } else {
    x = a;
    y = b;
    life = hp;
    counter = kPieceRollBack;
    state = kRolling;
  }
  hitCooldown = kPieceCooldown;
  if (!StartSnowball(*this, heading)) return;
  haloSprite = AttachEnemyHalo(mainSprite, kDepthEnemyBody);
  lightSprite = AttachEnemyLight(mainSprite, kDepthEnemyBody, 1, 2);
}

ENE_SNOW::~ENE_SNOW() {
  nobra::FreeSprite(static_cast<int32_t>(haloSprite));
  nobra::FreeSprite(static_cast<int32_t>(lightSprite));
}

void ENE_SNOW::Update() {
  const auto split = [](OBJ_STATUS& ball) {
    SpawnObject<ENE_SNOW>(ball.x, ball.y, ball.life);
    SpawnObject<ENE_SNOW>(ball.x, ball.y, ball.life);
  };
  if (!StepSnowball(*this, heading, split)) return;
  if (haloSprite != 0) {
    const float g = 0.8f + 0.2f * std::sin(static_cast<float>(pulseCounter) * kTwoPi / kHaloPulsePeriod);
    nobra::Sprite& halo = nobra::SpritePool[haloSprite];
    halo.color = {g, g, g, 1};
    halo.fadeFrames = 0;
  }
  pulseCounter += 1;
}

bool StartSnowball(OBJ_STATUS& ball, float& heading) {
  // Fixed at birth: a piece keeps the box of the HP it was born with.
  ball.halfWidth = ball.halfHeight = static_cast<float>(ball.life * 30 / kFullLife);
  if (!StartEnemySprite(ball, kDefSnowball, kWordEnemy, kDepthEnemyBody)) return false;
  // Away from the player give or take a quarter turn. His x is taken as it
  // is, not the short way round the ring.
  heading = std::atan2(ball.x - gamePlayer.x, ball.y - gamePlayer.y) + (RandUnit() - 0.5f) * 2 * kTwoPi * 0.25f;
  nobra::Sprite& s = nobra::SpritePool[ball.mainSprite];
  SetSpriteAngle(s, RandUnit() * kTwoPi);
  s.spin = (RandUnit() - 0.5f) * kTwoPi / 200;
  SetAdditive(s);
  const float size = static_cast<float>(ball.life) * s.scale.x / kFullLife;
  s.scale = {size, size};
  nobra::ComputeSpriteTransform(s, true);
  return true;
}

bool StepSnowball(OBJ_STATUS& ball, float heading, void (*split)(OBJ_STATUS& ball)) {
  if (ball.life <= kBurstLife) {
    SpawnDeathBurst(ball, kDefSnowDebris);
    return false;
  }
  if (ball.state == kBroken) {
    // A full table leaves a piece out; the ball breaks all the same.
    split(ball);
    ball.alive = 0;
    return false;
  }
  RunHitFlash(ball, ball.mainSprite);
  if (ball.state == kDormant) {
    const float dx = WrapDeltaX(ball.x, gamePlayer.x);
    const float dy = gamePlayer.y - ball.y;
    if (std::sqrt(dx * dx + dy * dy) < kWakeDistance) ball.state = kRolling;
  }
  if (ball.state == kRolling) Roll(ball, heading);

  nobra::Sprite& s = nobra::SpritePool[ball.mainSprite];
  const RingPoint at = ProjectToRing(ball.x, ball.y);
  s.pos = {at.screenX, at.screenY, kDepthEnemyBody};
  const float size = static_cast<float>(ball.life) * at.scale / kFullLife;
  s.scale = {size, size};
  return true;
}

void ENE_SNOW::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  TakeSnowballHit(*this, other, ownSprite, otherSprite);
}

void ENE_SNOW::TestContacts() { TestContactsAfterCooldown(*this); }
