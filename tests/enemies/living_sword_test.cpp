// The living sword and its frozen copy in the walled test room.
#include <gtest/gtest.h>

#include <cmath>

#include "core/world/collision_category.h"
#include "core/world/sprite_helpers.h"
#include "enemies/enemy_frame.h"
#include "enemies/living_sword.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

// Hanging in the open middle of the walled stretch: x 500, y 330.
constexpr float kTileX = 12;
constexpr float kTileY = 8;
constexpr int32_t kSeWake = 27;

class LivingSwordTest : public EnemyTest {
 protected:
  // The player's body and picture at a world point.
  void PutPlayer(float worldX, float worldY) {
    PutPlayerBody(worldX, worldY);
    nobra::SpritePool[kPlayerPicture].pos = nobra::SpritePool[kPlayerBody].pos;
  }
};

TEST_F(LivingSwordTest, WakesOnlyInsideItsBox) {
  struct Case {
    float dx, dy;
    bool wakes;
  };
  const Case cases[] = {{199.5f, 0, true},   {-199.5f, 0, true}, {200.5f, 0, false},
                        {0, 119.5f, true},   {0, -119.5f, true}, {0, 120.5f, false},
                        {0, -120.5f, false}, {-199, 119, true},  {150, -150, false}};
  for (const Case& c : cases) {
    ENE_LIVINGSWORD* sword = SpawnObject<ENE_LIVINGSWORD>(kTileX, kTileY);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->x, 500);
    EXPECT_EQ(sword->y, 330);
    PutPlayer(sword->x + c.dx, sword->y + c.dy);
    const int before = sounds.starts(kSeWake);
    Step();
    EXPECT_EQ((sword->state & ENE_LIVINGSWORD::kStateAwake) != 0, c.wakes) << c.dx << ", " << c.dy;
    EXPECT_EQ(sounds.starts(kSeWake) - before, c.wakes ? 1 : 0);
    EXPECT_EQ(sword->counter, 0) << "the waking frame does nothing else";
    ClearWorld();
  }
}

// Awake: rises straight inward for 60 frames whatever the player does,
// spins three turns, aims at the player and lunges, backs off homing, and
// spins again from counter 60.
TEST_F(LivingSwordTest, RisesSpinsLungesAndBacksOffInA180FrameCycle) {
  ENE_LIVINGSWORD* sword = SpawnObject<ENE_LIVINGSWORD>(kTileX, kTileY);
  const float outward = sword->heading;
  PutPlayer(sword->x + 150, sword->y);
  Step();
  ASSERT_TRUE(sword->state & ENE_LIVINGSWORD::kStateAwake);
  PutPlayer(sword->x - 150, sword->y + 60);
  Step(60);
  EXPECT_EQ(sword->counter, 60);
  EXPECT_NEAR(sword->x, 500, 0.01f) << "straight inward";
  EXPECT_LT(sword->y, 330 - 100);
  EXPECT_EQ(sword->heading, outward);
  EXPECT_GT(UsedEffects(), 25) << "a blue afterimage every awake frame";

  // Its world position follows the sprite a frame late, and the factor set
  // at 60 stops it from the next frame on.
  Step(2);
  const float risen = sword->y;
  Step(58);
  EXPECT_NEAR(sword->heading, outward + 6 * kPi, 1e-3) << "three turns";
  EXPECT_NEAR(sword->y, risen, 0.01f) << "it spins in place";

  // Aims at the player's picture and closes in on him.
  const nobra::Sprite& s = nobra::SpritePool[sword->mainSprite];
  const nobra::Sprite& p = nobra::SpritePool[kPlayerPicture];
  const float distance = std::hypot(p.pos.x - s.pos.x, p.pos.y - s.pos.y);
  Step();
  EXPECT_NEAR(sword->heading, std::atan2(p.pos.x - s.pos.x, p.pos.y - s.pos.y), 1e-4);
  Step(60);
  EXPECT_LT(std::hypot(p.pos.x - s.pos.x, p.pos.y - s.pos.y), distance - 150);
  EXPECT_EQ(sword->speedFactor, -1) << "backing off";
  Step(59);
  EXPECT_EQ(sword->counter, 60) << "239 runs back to 60";
}

TEST_F(LivingSwordTest, AHitHoldsItAndItsCooldownSilencesBodyAndBlade) {
  ENE_LIVINGSWORD* sword = SpawnObject<ENE_LIVINGSWORD>(kTileX, kTileY);
  PutPlayer(sword->x + 150, sword->y);
  Step(5);
  // A cross counts twice; a slash once.
  TestAttack* cross = SpawnObject<TestAttack>(kAttackCross, 30, 40, sword->x, sword->y);
  Step();
  EXPECT_EQ(sword->life, 440);
  EXPECT_EQ(sword->flashFrames, 30);
  EXPECT_EQ(sword->hitCooldown, 40);
  cross->alive = 0;
  // Its world position follows the sprite's last move a frame late.
  Step();
  const float heldX = sword->x, heldY = sword->y;
  const int32_t heldCounter = sword->counter;
  // The player on the sword, body and blade, for the rest of the cooldown.
  PutPlayer(sword->x, sword->y);
  const int32_t life = gamePlayer.life;
  Step(28);
  EXPECT_EQ(gamePlayer.life, life);
  EXPECT_NEAR(sword->x, heldX, 0.01f);
  EXPECT_NEAR(sword->y, heldY, 0.01f);
  EXPECT_EQ(sword->counter, heldCounter) << "no counting while it flashes";
  Step(11);
  EXPECT_EQ(gamePlayer.life, life);
  PutPlayer(sword->x, sword->y);
  Step();
  EXPECT_EQ(gamePlayer.life, life - 20) << "the body hurts first once the cooldown is over";
  EXPECT_EQ(sword->life, 440) << "the player's body costs it nothing";
}

TEST_F(LivingSwordTest, TheBladeHurtsAlongItsLineOnly) {
  ENE_LIVINGSWORD* sword = SpawnObject<ENE_LIVINGSWORD>(kTileX, kTileY);
  // Asleep, point outward: the blade reaches 50 pixels below the centre.
  const int32_t life = gamePlayer.life;
  PutPlayer(sword->x + 40, sword->y + 45);
  Step();
  ASSERT_TRUE(sword->state & ENE_LIVINGSWORD::kStateAwake);
  EXPECT_EQ(gamePlayer.life, life) << "beside the line, out of the body's reach";
  ClearWorld();
  sword = SpawnObject<ENE_LIVINGSWORD>(kTileX, kTileY);
  PutPlayerBody(sword->x, sword->y + 45);
  nobra::SpritePool[kPlayerBody].scale = {1, 1};
  nobra::ComputeSpriteTransform(nobra::SpritePool[kPlayerBody], true);
  Step();
  EXPECT_EQ(gamePlayer.life, life - 5) << "the blade's power";
  EXPECT_FLOAT_EQ(gamePlayer.velocityY, -3);
}

TEST_F(LivingSwordTest, ItDiesSpinningAndDarkeningFor64Frames) {
  ENE_LIVINGSWORD* sword = SpawnObject<ENE_LIVINGSWORD>(kTileX, kTileY);
  sword->life = 0;
  Step();
  EXPECT_TRUE(sword->state & kStateBursting);
  EXPECT_EQ(UsedEffects(), 31) << "the death burst, at once";
  EXPECT_FLOAT_EQ(nobra::SpritePool[sword->mainSprite].spin, kPi / 10);
  Step(62);
  EXPECT_EQ(test::CountObjects<ENE_LIVINGSWORD>(), 1);
  Step();
  EXPECT_EQ(Objects(), 0);
}

TEST_F(LivingSwordTest, TheFrozenSwordIsAPostUntilItsFirstDyingFrame) {
  ENE_LIVINGSWORD_STOP* post = SpawnObject<ENE_LIVINGSWORD_STOP>(kTileX, kTileY);
  ASSERT_NE(post, nullptr);
  nobra::Sprite& s = nobra::SpritePool[post->mainSprite];
  EXPECT_EQ(s.collisionWord, kWordStopFloor);
  TestAttack* stamp = SpawnObject<TestAttack>(kAttackStamp, 100, 10, post->x, post->y);
  PutPlayer(post->x, post->y);
  const int32_t life = gamePlayer.life;
  Step(3);
  EXPECT_EQ(post->life, 500);
  EXPECT_EQ(gamePlayer.life, life) << "it never hurts";
  stamp->alive = 0;
  SpawnObject<TestAttack>(kAttackSealBreaker, 250, 10, post->x, post->y);
  Step();
  EXPECT_EQ(post->life, 0) << "the seal breaker counts twice";
  EXPECT_EQ(s.collisionWord, kWordStopFloor);
  Step();
  EXPECT_EQ(s.collisionWord, 0u);
  Step(63);
  EXPECT_EQ(test::CountObjects<ENE_LIVINGSWORD_STOP>(), 0);
}

}  // namespace
}  // namespace enemytest
