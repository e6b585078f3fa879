// The eye tank, its shots and its frozen copy in the walled test room.
#include <gtest/gtest.h>

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/sprite_helpers.h"
#include "enemies/enemy_frame.h"
#include "enemies/eye_tank.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

// On the floor of row 10: its box reaches down to the floor's top.
constexpr float kTankRow = 9;

// Each test places a tank, steps it to the cycle frame of interest and then adds an attack or the
// player, so that the next Step runs that frame and its contacts. The tank must be ended before
// another is placed.
class EyeTankTest : public EnemyTest {
 protected:
  // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
  // function that returns a pointer.
  EYE_TANK* PlaceTank(float column) {
    EYE_TANK* tank = SpawnObject<EYE_TANK>(column, kTankRow);
    EXPECT_NE(tank, nullptr);
    return tank;
  }
  // Frames until the tank's next update runs frame `cycleFrame` of its
  // cycle (it starts its first cycle on landing).
  void StepToCycleFrame(const EYE_TANK* tank, int32_t cycleFrame) {
    // Stops with the named frame still to be run, and takes no step when the counter already
    // stands there. The limit of 400 turns a tank that does not reach the frame into a failure
    // instead of an endless loop.
    for (int i = 0; i < 400 && tank->counter != cycleFrame; ++i) Step();
    ASSERT_EQ(tank->counter, cycleFrame);
  }
};

TEST_F(EyeTankTest, OnlyTheOpenTankIsHurtAndKnivesHurtItThreeTimesOver) {
  struct Case {
    int32_t cycleFrame;
    int32_t kind;
    int32_t lost;
    int32_t flash;  // negative: the blue deflect flash
  };
  int deflects = 0;
  // The pairs 104 and 105, 164 and 165 sit on both edges of the open stretch. Every attack has
  // power 50, so the losses show the factors: 3 for the knife, 2 for the seal breaker and 1 for
  // the slash.
  for (const Case c :
       {Case{60, kAttackKnife, 0, -30}, Case{104, kAttackKnife, 0, -30}, Case{105, kAttackKnife, 150, 30},
        Case{120, kAttackSealBreaker, 100, 30}, Case{164, kAttackSlash, 50, 30}, Case{165, kAttackKnife, 0, -30}}) {
    EYE_TANK* tank = PlaceTank(12);
    StepToCycleFrame(tank, c.cycleFrame);
    TestAttack* attack = SpawnObject<TestAttack>(c.kind, 50, 10, tank->x, tank->y);
    Step();
    EXPECT_EQ(tank->life, 600 - c.lost) << "frame " << c.cycleFrame;
    EXPECT_EQ(tank->flashFrames, c.flash) << "frame " << c.cycleFrame;
    // The cooldown is set by a deflected hit just as by one that hurts.
    EXPECT_EQ(tank->hitCooldown, 10) << "frame " << c.cycleFrame;
    if (c.lost == 0) ++deflects;
    // The sound count is not cleared between cases, so it is compared with the running number of
    // deflections.
    EXPECT_EQ(sounds.starts(kSeDeflect), deflects) << "frame " << c.cycleFrame;
    // Tank and attack go together, so the next case starts with a new tank at full life.
    tank->alive = attack->alive = 0;
    Step();
  }

  // The player's body costs it nothing but a blue flash.
  EYE_TANK* tank = PlaceTank(12);
  StepToCycleFrame(tank, 120);
  const int32_t life = gamePlayer.life;
  PutPlayerBody(tank->x, tank->y);
  Step();
  EXPECT_EQ(tank->life, 600);
  EXPECT_EQ(tank->flashFrames, -30);
  EXPECT_EQ(gamePlayer.life, life - 20);
}

TEST_F(EyeTankTest, ATankFiresThreePairsFanningUpwardThenJumps) {
  EYE_TANK* tank = PlaceTank(12);
  PutPlayerBody(700, 380);
  // Frame 130 has not run yet, so the tank is seen fully open with nothing fired; the following
  // Step brings the first pair.
  StepToCycleFrame(tank, 130);
  EXPECT_EQ(test::CountObjects<EYE_TANK_SHOT>(), 0);
  EXPECT_FLOAT_EQ(tank->openness, 1);
  Step();
  const auto pair = test::FindObjects<EYE_TANK_SHOT>();
  ASSERT_EQ(pair.size(), 2u);
  // 105 degrees from straight down: almost level, a little upward.
  EXPECT_NEAR(pair[0]->velocityX, -pair[1]->velocityX, 1e-4);
  // The angle counts from straight down, so x takes the sine, 12 * 0.966 = 11.6, and y the cosine,
  // about -3.1, which is upward.
  EXPECT_NEAR(std::fabs(pair[0]->velocityX), 12 * std::sin(105 * kPi / 180), 1e-4);
  EXPECT_LT(pair[0]->velocityY, 0);
  EXPECT_FLOAT_EQ(tank->openness, 1.5f) << "the recoil throws the shell wide";
  StepToCycleFrame(tank, 151);
  EXPECT_EQ(test::CountObjects<EYE_TANK_SHOT>(), 6);
  EXPECT_EQ(sounds.starts(kSeShotFired), 3) << "once a frame";
  // At counter 171 frame 170 has been run, and that is the frame in which the tank leaves the
  // ground.
  StepToCycleFrame(tank, 171);
  EXPECT_EQ(tank->velocityX, 3) << "toward the player";
  EXPECT_LT(tank->velocityY, 0);
  // It lands and starts again.
  for (int i = 0; i < 60 && tank->counter > 170; ++i) Step();
  EXPECT_LT(tank->counter, 5);
  EXPECT_EQ(tank->velocityX, 0);
  // 31 frames in the air at 3 a frame carry it 93 pixels, from 500 to 593. The tolerance is one
  // frame's travel.
  EXPECT_NEAR(tank->x, 500 + 3 * 31, 3);
}

TEST_F(EyeTankTest, ATankJumpsTowardThePlayerTheShortWayRoundTheRing) {
  struct Case {
    float playerX;
    float speed;
  };
  // From column 1 (x 60): the player at 1140 is 120 pixels away across the
  // seam; at 400, 340 pixels away on this side.
  for (const Case c : {Case{1140, -3}, Case{400, 3}}) {
    EYE_TANK* tank = PlaceTank(1);
    PutPlayerBody(c.playerX, 380);
    StepToCycleFrame(tank, 171);
    EXPECT_EQ(tank->velocityX, c.speed) << c.playerX;
    for (int i = 0; i < 60 && tank->counter > 170; ++i) Step();
    // The jump to the left ends 93 pixels below 60, which is 1167 on a ring of 1200. Only the
    // difference taken the short way round gives -93.
    EXPECT_NEAR(WrapDeltaX(60, tank->x), c.speed * 31, 3) << c.playerX;
    tank->alive = 0;
    Step();
  }
}

TEST_F(EyeTankTest, ADeadTankBurstsAsAWreckFor64FramesUntouched) {
  EYE_TANK* tank = PlaceTank(12);
  StepToCycleFrame(tank, 110);
  // A knife counts threefold on the open tank, so 200 takes exactly its 600 life. Its rehit
  // interval of 1 would let it strike again almost at once, which makes it a hard test for the
  // wreck.
  SpawnObject<TestAttack>(kAttackKnife, 200, 1, tank->x, tank->y);
  Step();
  EXPECT_EQ(tank->life, 0);
  // The sprite's number and the position are kept from the moment of death, to show that the wreck
  // neither moves nor changes its body sprite.
  const uint32_t body = tank->parts.bodySprite;
  const float x = tank->x, y = tank->y;
  Step();
  EXPECT_TRUE(tank->state & kStateBursting);
  // With the Step before it this makes 63 updates of bursting. The tank has to be there still, and
  // the 64th must remove it.
  Step(62);
  EXPECT_EQ(test::CountObjects<EYE_TANK>(), 1);
  EXPECT_LT(nobra::SpritePool[body].color.r, 0.05f) << "its parts have faded to black";
  EXPECT_EQ(tank->flashFrames, 0) << "the knife stays on it and reaches it no more";
  EXPECT_EQ(tank->x, x);
  EXPECT_EQ(tank->y, y);
  Step();
  EXPECT_EQ(test::CountObjects<EYE_TANK>(), 0);
  EXPECT_EQ(sounds.starts(kSeWreckBurst), 8);
  EXPECT_EQ(test::CountObjects<EYE_TANK_SHOT>(), 0) << "it died before its shots";
}

TEST_F(EyeTankTest, TheFrozenTankDeflectsAllButTheStampAndCarriesThePlayer) {
  EYE_TANK_STOP* stop = SpawnObject<EYE_TANK_STOP>(12.0f, kTankRow);
  ASSERT_NE(stop, nullptr);
  // The main sprite and the body carry different floor words, so changing one of them does not
  // change the other.
  EXPECT_EQ(nobra::SpritePool[stop->mainSprite].collisionWord, kWordFloor);
  EXPECT_EQ(nobra::SpritePool[stop->parts.bodySprite].collisionWord, kWordStopFloor);
  TestAttack* stamp = SpawnObject<TestAttack>(kAttackStamp, 50, 10, stop->x, stop->y);
  Step(2);
  EXPECT_EQ(stop->flashFrames, 0);
  EXPECT_EQ(sounds.starts(kSeDeflect), 0);
  // The stamp is withdrawn first, so the flash and the one sound that follow can only come from
  // the knife.
  stamp->alive = 0;
  TestAttack* knife = SpawnObject<TestAttack>(kAttackKnife, 500, 10, stop->x, stop->y);
  Step();
  EXPECT_EQ(stop->life, 600);
  EXPECT_EQ(stop->flashFrames, -30);
  EXPECT_EQ(sounds.starts(kSeDeflect), 1);
  knife->alive = 0;

  PlacePlayer(stop->x, stop->y - 100);
  // He falls until his jump is ready again, which marks the landing. The limit of 60 frames lets
  // the test go on and fail if he drops past the tank.
  for (int i = 0; i < 60 && gamePlayer.jumpState != kJumpReady; ++i) StepWithPlayer();
  EXPECT_EQ(gamePlayer.platformSlot, stop->tableSlot);
  // y grows downward, so his feet are at the box's centre plus its half height, and they should
  // rest 20 pixels above the tank's centre.
  EXPECT_NEAR(gamePlayer.moveBox.y + gamePlayer.moveBox.halfHeight, stop->y - 20, 1);
}

}  // namespace
}  // namespace enemytest
