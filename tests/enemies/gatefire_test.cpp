// The fire gate and its fire balls in the walled test room.
#include <gtest/gtest.h>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "enemies/enemy_frame.h"
#include "enemies/gatefire.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

// The world point under a sprite's last transform.
PlanePoint WorldOf(uint32_t sprite) {
  const nobra::Matrix& m = nobra::SpritePool[sprite].world;
  PlanePoint p = gameMap.ScreenToWorld(m.m[3][0], m.m[3][1]);
  if (p.x < 0) p.x += static_cast<float>(gameMap.circumference);
  return p;
}

TEST_F(EnemyTest, GateFirePartsDeflectEachWithItsOwnCooldown) {
  // Standing still between the walls, firing along the ring.
  ENE_GATEFIRE* gate = SpawnObject<ENE_GATEFIRE>(12.0f, 7.0f, 1, 0.0f);
  ASSERT_NE(gate, nullptr);
  const PlanePoint part = WorldOf(gate->partSprites[0]);
  // A knife on side part 1 only, re-hit 10; plasma on the core only, re-hit 40.
  SpawnObject<TestAttack>(kAttackKnife, 50, 10, part.x, part.y, 2.0f);
  SpawnObject<TestAttack>(kAttackPlasmaBeam, 30, 40, gate->x, gate->y + 10, 4.0f);
  Step();
  EXPECT_EQ(gate->life, 600 - 60) << "plasma twice on the core; the part costs nothing";
  EXPECT_EQ(gate->flashFrames[0], 30);
  EXPECT_EQ(gate->flashFrames[1], 30);
  EXPECT_EQ(gate->flashFrames[2], 0);
  EXPECT_EQ(gate->hitCooldown[1], 10);
  EXPECT_EQ(gate->hitCooldown[0], 40);
  EXPECT_EQ(sounds.starts(kSeDeflect), 1);
  Step();
  // The part flashes blue, its nozzle red, while the count has bit 0x2.
  const nobra::Sprite& p1 = nobra::SpritePool[gate->partSprites[0]];
  const nobra::Sprite& n1 = nobra::SpritePool[gate->nozzleSprites[0]];
  EXPECT_EQ(p1.color.b, 1);
  EXPECT_EQ(p1.color.r, 0);
  EXPECT_EQ(n1.color.r, 1);
  EXPECT_EQ(n1.color.b, 0);
  // The part's cooldown runs out after its 10 passes, the core's after 40.
  Step(9);
  EXPECT_EQ(sounds.starts(kSeDeflect), 1);
  Step();
  EXPECT_EQ(sounds.starts(kSeDeflect), 2);
  EXPECT_EQ(gate->life, 540);
  Step(30);
  EXPECT_EQ(gate->life, 480);
}

TEST_F(EnemyTest, GateFireSlidesBetweenWallsAndFiresFromEachNozzleInTurn) {
  // Rate 2 around the ring on row 7, firing down onto the floor.
  ENE_GATEFIRE* gate = SpawnObject<ENE_GATEFIRE>(12.0f, 7.0f, 0, 2.0f);
  float lowest = gate->x, highest = gate->x;
  int fired = 0;
  for (int frame = 1; frame <= 600; ++frame) {
    const int before = sounds.starts(kSeShotFired);
    Step();
    lowest = std::min(lowest, gate->x);
    highest = std::max(highest, gate->x);
    if (sounds.starts(kSeShotFired) > before) {
      EXPECT_EQ((frame - 1) % 30, 0) << frame;
      ++fired;
    }
    for (ENE_GATEFIRE_SHOT* ball : test::FindObjects<ENE_GATEFIRE_SHOT>())
      EXPECT_LT(ball->y, kFloorTop) << "every ball bursts on the floor";
  }
  EXPECT_EQ(fired, 20);
  EXPECT_GE(sounds.starts(kSeShotBurst), 19);
  // Walls in columns 5 and 20 hold its 38-pixel half width.
  EXPECT_FLOAT_EQ(lowest, 240 + 38);
  EXPECT_FLOAT_EQ(highest, 800 - 38);
}

TEST_F(EnemyTest, AFireBallTakes50FromAttacksAndBurstsOnThePlayer) {
  struct Case {
    int32_t power;
    int passes;  // contact passes until it bursts
  };
  for (const Case c : {Case{50, 1}, Case{20, 3}, Case{10, 5}}) {
    SCOPED_TRACE(c.power);
    ClearWorld();
    // Straight up from (300, 300); the attack is wide enough to stay on it.
    const RingPoint at = gameMap.ProjectToRing(300, 300);
    ENE_GATEFIRE_SHOT* ball = SpawnObject<ENE_GATEFIRE_SHOT>(at.screenX, at.screenY, at.angle + 3.14159265f);
    SpawnObject<TestAttack>(kAttackSlash, c.power, 100, 300.0f, 270.0f, 60.0f);
    Step(c.passes - 1);
    EXPECT_FALSE(ball->state & kStateBursting);
    Step();
    EXPECT_TRUE(ball->state & kStateBursting);
  }
  ClearWorld();
  const RingPoint at = gameMap.ProjectToRing(300, 300);
  ENE_GATEFIRE_SHOT* ball = SpawnObject<ENE_GATEFIRE_SHOT>(at.screenX, at.screenY, at.angle);
  PutPlayerBody(300, 310);
  const int32_t life = gamePlayer.life;
  Step();
  EXPECT_TRUE(ball->state & kStateBursting);
  EXPECT_EQ(gamePlayer.life, life - 20);
}

TEST_F(EnemyTest, AFireBallThatLeavesTheRowsEndsQuietly) {
  // Straight up into the open rows, clear of the player's waiting place.
  const RingPoint at = gameMap.ProjectToRing(300, 200);
  ASSERT_NE(SpawnObject<ENE_GATEFIRE_SHOT>(at.screenX, at.screenY, at.angle + 3.14159265f), nullptr);
  Step(60);
  EXPECT_EQ(test::CountObjects<ENE_GATEFIRE_SHOT>(), 0);
  EXPECT_EQ(sounds.starts(kSeShotBurst), 0);
}

TEST_F(EnemyTest, TheFireGateDiesAsA64FrameWreckThatNothingTouches) {
  ENE_GATEFIRE* gate = SpawnObject<ENE_GATEFIRE>(12.0f, 7.0f, 1, 0.0f);
  gate->life = 0;
  SpawnObject<TestAttack>(kAttackSlash, 50, 10, gate->x, gate->y, 40.0f);
  PutPlayerBody(gate->x, gate->y);
  const int32_t life = gamePlayer.life;
  Step(63);
  EXPECT_EQ(test::CountObjects<ENE_GATEFIRE>(), 1);
  EXPECT_EQ(gate->flashFrames[0], 0);
  EXPECT_EQ(gamePlayer.life, life);
  EXPECT_EQ(sounds.starts(kSeWreckBurst), 8);
  EXPECT_EQ(sounds.starts(kSeShotFired), 0);
  Step();
  EXPECT_EQ(test::CountObjects<ENE_GATEFIRE>(), 0);
}

}  // namespace
}  // namespace enemytest
