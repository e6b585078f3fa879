// The lotus, its cannon, needles and bombs in the walled test room.
#include <gtest/gtest.h>

#include <cmath>

#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/lotus.h"
#include "enemies/lotus_shot.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

constexpr float kTileX = 12;
constexpr float kTileY = 4;  // x 500, y 180
constexpr int32_t kSeBomb = 43;
constexpr int32_t kSeNeedle = 24;

class Filler : public OBJ_STATUS {};

class LotusTest : public EnemyTest {
 protected:
  // The player's body at a point where nothing can touch it, so that the
  // cannon's rate stays his to set.
  void PutUntouchablePlayer(float worldX, float worldY) {
    PutPlayerBody(worldX, worldY);
    nobra::SpritePool[kPlayerBody].collisionWord = 0;
  }
};

TEST_F(LotusTest, ALostCannonFallsAndTheFlowerBurstsInto16Bombs120FramesLater) {
  ENE_LOTUS* flower = SpawnObject<ENE_LOTUS>(kTileX, kTileY);
  ASSERT_NE(flower, nullptr);
  ENE_LOTUS_CANNON* cannon = flower->cannon();
  ASSERT_NE(cannon, nullptr);
  PutUntouchablePlayer(500, kFloorTop - 20);
  Step();
  EXPECT_NEAR(cannon->y, flower->y + 10, 0.01f) << "carried under the flower";
  cannon->life = 0;
  Step();
  EXPECT_EQ(cannon->state, ENE_LOTUS_CANNON::kFalling);
  Step();
  ASSERT_EQ(flower->state, ENE_LOTUS::kCannonLost);
  EXPECT_EQ(flower->cannon(), nullptr);
  const int bombSounds = sounds.starts(kSeBomb);
  int frames = 0;
  while (test::CountObjects<ENE_LOTUS>() == 1 && frames < 300) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 121) << "its count starts at -120 in the first of these frames";
  EXPECT_EQ(test::CountObjects<ENE_LOTUS_BOMB>(), 16);
  EXPECT_EQ(sounds.starts(kSeBomb) - bombSounds, 1) << "sixteen bombs, one sound";
  EXPECT_EQ(test::CountObjects<ENE_LOTUS_CANNON>(), 0) << "the cannon landed long ago";
}

TEST_F(LotusTest, ADyingFlowerDropsItsCannonAtFullLife) {
  ENE_LOTUS* flower = SpawnObject<ENE_LOTUS>(kTileX, kTileY);
  ENE_LOTUS_CANNON* cannon = flower->cannon();
  PutUntouchablePlayer(500, kFloorTop - 20);
  Step();
  flower->life = 0;
  Step();
  EXPECT_EQ(flower->state, ENE_LOTUS::kDying);
  EXPECT_EQ(cannon->state, ENE_LOTUS_CANNON::kFalling);
  EXPECT_EQ(cannon->life, 200);
  // Nothing hurts either while they fall, and both end on the floor.
  SpawnObject<TestAttack>(kAttackSlash, 50, 1, flower->x, flower->y, 60);
  Step(15);
  EXPECT_EQ(flower->life, 0);
  EXPECT_EQ(cannon->life, 200);
  for (int i = 0; i < 120 && Objects() > 1; ++i) Step();
  EXPECT_EQ(test::CountObjects<ENE_LOTUS>() + test::CountObjects<ENE_LOTUS_CANNON>(), 0);
}

// The spawner holds the flower's slot while the flower is built, so the
// cannon cannot take it: with one slot free the flower finds none for its
// cannon and does not appear.
TEST_F(LotusTest, ALotusBuiltWithOneFreeSlotLeavesTheTableAsItWas) {
  Filler* last = nullptr;
  while (Filler* f = SpawnObject<Filler>()) last = f;
  const int32_t freeSlot = last->tableSlot;
  last->alive = 0;
  UpdateWorld();
  ASSERT_EQ(Objects(), kObjectSlotCount - 1);
  ENE_LOTUS* flower = SpawnObject<ENE_LOTUS>(kTileX, kTileY);
  ASSERT_NE(flower, nullptr);
  EXPECT_EQ(flower->tableSlot, freeSlot);
  EXPECT_EQ(OBJ_TABLE[freeSlot], flower);
  EXPECT_EQ(flower->alive, 0);
  EXPECT_EQ(flower->cannon(), nullptr);
  EXPECT_EQ(test::CountObjects<Filler>(), kObjectSlotCount - 1);
  UpdateWorld();
  EXPECT_EQ(Objects(), kObjectSlotCount - 1);

  // With two free slots both are there, the flower holding the other one.
  OBJ_TABLE[0]->alive = 0;
  UpdateWorld();
  flower = SpawnObject<ENE_LOTUS>(kTileX, kTileY);
  ASSERT_NE(flower->cannon(), nullptr);
  EXPECT_NE(flower->cannon()->tableSlot, flower->tableSlot);
  EXPECT_EQ(Objects(), kObjectSlotCount);
}

TEST_F(LotusTest, TheCannonSwivelsAtMost135DegreesAndFiresFasterWhileThePlayerReels) {
  ENE_LOTUS* flower = nullptr;
  ENE_LOTUS_CANNON* cannon = nullptr;
  // Above him: behind the flower. Built pointing at angle 0, the barrel is
  // first held at a limit; then it creeps 2 degrees a frame toward the
  // limit on his side, the long way round through straight down.
  struct Case {
    float dx;
    float turn;  // degrees turned in the next 10 frames
    bool atLimit;
  };
  for (const Case& c : {Case{30, 20, false}, Case{-30, 0, true}}) {
    ClearWorld();
    flower = SpawnObject<ENE_LOTUS>(kTileX, kTileY);
    cannon = flower->cannon();
    const nobra::Sprite& barrel = nobra::SpritePool[cannon->mainSprite];
    PutUntouchablePlayer(flower->x + c.dx, flower->y - 100);
    Step();
    EXPECT_NEAR(AngleDelta(cannon->baseAngle, barrel.angle), -kPi * 3 / 4, 1e-4) << c.dx;
    const float first = barrel.angle;
    Step(10);
    if (c.atLimit) {
      EXPECT_NEAR(AngleDelta(cannon->baseAngle, barrel.angle), -kPi * 3 / 4, 1e-4) << "held at the limit";
    } else {
      EXPECT_NEAR((barrel.angle - first) * 180 / kPi, c.turn, 0.01f);
    }
  }
  EXPECT_EQ(sounds.starts(kSeNeedle), 0) << "the player is out of reach";

  // Right below it: aimed straight at, a needle every 60 frames, every 15
  // while the player reels from a hit.
  ClearWorld();
  flower = SpawnObject<ENE_LOTUS>(kTileX, kTileY);
  cannon = flower->cannon();
  PutUntouchablePlayer(flower->x, flower->y + 150);
  cannon->counter = 1;
  Step(120);
  EXPECT_EQ(sounds.starts(kSeNeedle), 2);
  EXPECT_NEAR(nobra::SpritePool[cannon->mainSprite].angle, PlaneAngleBetween(cannon->mainSprite, kPlayerBody), 1e-4);
  gamePlayer.knockTimer = -1;
  Step(120);
  EXPECT_EQ(sounds.starts(kSeNeedle), 2 + 8);
}

TEST_F(LotusTest, ANeedleBurstsOnAnAttackAndEndsUnmetAfter300Frames) {
  const RingPoint at = ProjectToRing(500, 100);
  // Straight inward, where nothing stops it.
  ENE_LOTUS_SHOT* unmet = SpawnObject<ENE_LOTUS_SHOT>(at.screenX, at.screenY, at.angle + kPi);
  ASSERT_NE(unmet, nullptr);
  EXPECT_NEAR(unmet->y, 100, 0.01f);
  const RingPoint side = ProjectToRing(300, 300);
  ENE_LOTUS_SHOT* struck = SpawnObject<ENE_LOTUS_SHOT>(side.screenX, side.screenY, side.angle + kPi / 2);
  SpawnObject<TestAttack>(kAttackSlash, 10, 10, 300.0f, 300.0f);
  Step();
  EXPECT_EQ(struck->state, ENE_LOTUS_SHOT::kBursting);
  EXPECT_EQ(struck->life, 1) << "a needle loses nothing, it bursts";
  Step();
  EXPECT_EQ(test::CountObjects<ENE_LOTUS_SHOT>(), 1);
  Step(297);
  EXPECT_EQ(unmet->counter, 299);
  EXPECT_EQ(test::CountObjects<ENE_LOTUS_SHOT>(), 1);
  Step();
  EXPECT_EQ(test::CountObjects<ENE_LOTUS_SHOT>(), 1);
  Step();
  EXPECT_EQ(test::CountObjects<ENE_LOTUS_SHOT>(), 0);
}

TEST_F(LotusTest, ABombInsideAWallExplodesAtOnceAndItsBlastHurtsFor10Frames) {
  ENE_LOTUS_BOMB* bomb = SpawnObject<ENE_LOTUS_BOMB>(300.0f, kFloorTop + 15);
  ASSERT_NE(bomb, nullptr);
  EXPECT_GE(bomb->counter, 100);
  EXPECT_EQ(sounds.starts(kSeBomb), 1);
  const nobra::Sprite& s = nobra::SpritePool[bomb->mainSprite];
  Step();
  EXPECT_EQ(bomb->counter, -1);
  EXPECT_EQ(s.collisionWord, 0x410028u);
  EXPECT_EQ(sounds.starts(kSeBomb), 2);
  EXPECT_EQ(UsedEffects(), 1 + 1 + 16) << "its flicker copy, the flash and the ring";
  Step(7);
  PutPlayerBody(bomb->x, bomb->y);
  const int32_t life = gamePlayer.life;
  Step();
  EXPECT_EQ(bomb->counter, -9);
  EXPECT_EQ(gamePlayer.life, life - 20) << "the blast's last harmful frame";
  EXPECT_FLOAT_EQ(gamePlayer.velocityY, -8);
  Step(2);
  EXPECT_EQ(s.collisionWord, 0u) << "harmless from -10";
  Step(18);
  EXPECT_EQ(test::CountObjects<ENE_LOTUS_BOMB>(), 1);
  Step();
  EXPECT_EQ(Objects(), 0);
}

}  // namespace
}  // namespace enemytest
