// Room 712's director in the enemies' walled test room (30 columns, 1200
// pixels round): which floor stops the rising ones, the pull toward y 1200,
// the ring's widening, the camera and talk by the player's facing, and the
// afterimages it keeps on.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

#include "bosses/morve/morve.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "objects/obj_exfloor.h"
#include "player/my_status.h"
#include "rooms/final/final_battle.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/rooms/room_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

// A reference into the save data, so a test can both set the stage the director acts on and read
// the one it has moved to.
uint8_t& Stage() { return SaveData.byte(kSaveByteFinalFightStage); }

class DirectorTest : public EnemyTest {
 protected:
  // The room's six floors, then the director, which starts them.
  void Build() {
    // Tiles are 40 pixels and a floor's y is its tile's middle: 124.5 * 40 + 20 = 5000. Each floor
    // rises 20 pixels a step.
    for (int32_t k = 0; k < 6; ++k)
      floors[static_cast<size_t>(k)] =
          SpawnObject<OBJ_EXFLOOR>(1.0f + 7 * k, 124.5f, 0.0f, -20.0f, 1, 2, kPushAbove, 0);
    director = SpawnObject<CTLSTAGE_712>();
    ASSERT_NE(director, nullptr);
    // The floors must exist by now, since the director is handed each one by reference under its
    // index.
    for (int32_t k = 0; k < 6; ++k) director->TakeFloor(k, *floors[static_cast<size_t>(k)]);
  }

  std::array<OBJ_EXFLOOR*, 6> floors{};
  CTLSTAGE_712* director = nullptr;
};

TEST_F(DirectorTest, TheFirstMovingFloorAt4220StopsAllSixAt4200) {
  Build();
  // Started in their first update, moving from their second.
  Step(39);
  EXPECT_EQ(Stage(), 0);
  // 38 moves in 39 steps: 5000 - 760 = 4240, one move short of the mark.
  EXPECT_FLOAT_EQ(floors[0]->y, 5000 - 20 * 38);
  Step(1);
  EXPECT_EQ(Stage(), 1) << "seen at 4220";
  Step(2);
  // Two steps have passed but only one move of 20 was made, so the floors really stand.
  for (const OBJ_EXFLOOR* f : floors) EXPECT_FLOAT_EQ(f->y, 4200) << "one more step after the stop";
}

TEST_F(DirectorTest, AStoppedFloorNeverStartsTheBattle) {
  Build();
  Step(1);
  // Stopped by hand, so that the height set below belongs to a floor that is not moving. Height
  // alone must not set the stage.
  for (OBJ_EXFLOOR* f : floors) f->state = kExFloorStop;
  Step(2);
  floors[3]->y = 4000;
  Step(5);
  EXPECT_EQ(Stage(), 0);
}

TEST_F(DirectorTest, ThePullTowardY1200GrowsWithTheSquareOfTheDistance) {
  Build();
  Stage() = 4;
  struct Case {
    float y;
    float push;
  };
  // With d = 1200 - y the push is d * |d| / 900000, which keeps the sign of d: y 300 gives 810000
  // / 900000 = 0.9, and y 4200 gives -10.
  for (const Case& c : {Case{1200, 0}, Case{300, 0.9f}, Case{2100, -0.9f}, Case{4200, -10}}) {
    gamePlayer.y = c.y;
    Step();
    EXPECT_NEAR(gamePlayer.pushY, c.push, 1e-5f) << c.y;
  }
  Stage() = 5;
  // Clears the -10 left by the last case, so that the zero below can only mean no new push.
  gamePlayer.pushY = 0;
  gamePlayer.y = 300;
  Step();
  EXPECT_EQ(gamePlayer.pushY, 0) << "off from stage 5";
  EXPECT_EQ(director->state, 0);
}

TEST_F(DirectorTest, Stage3WidensTheRing600PixelsKeepingThePlayersAngle) {
  Build();
  Stage() = 3;
  const int32_t c = gameMap.circumference;
  gamePlayer.x = static_cast<float>(c) / 2;
  Step();
  EXPECT_EQ(gameMap.circumference, c + 2);
  EXPECT_FLOAT_EQ(gameMap.radius, static_cast<float>(c + 2) / 6.2831855f);
  // The player's x grows in proportion to the ring: 600 of 1200 becomes 601 of 1202, still half
  // way round.
  EXPECT_FLOAT_EQ(gamePlayer.x, static_cast<float>(c) / 2 + 1);
  Step(179);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  Step(1);
  EXPECT_NE(STORY_TEXT.talkState, kTalkIdle) << "the second talk after the 181st step";
  EXPECT_EQ(gameMap.circumference, c + 2 * 181);
  // Steps 182 to 300 finish the widening: 300 steps of 2 pixels make 600. The boss comes only with
  // the step after.
  Step(119);
  EXPECT_EQ(gameMap.circumference, c + 600);
  EXPECT_EQ(gameMap.columns, 30) << "only the ring's size";
  EXPECT_EQ(test::CountObjects<BOSS_MORVE>(), 0);
  Step(1);
  EXPECT_EQ(gameMap.circumference, c + 600);
  EXPECT_TRUE(gamePlayer.scriptedInput & kScriptedButtons) << "held for the final boss's opening";
  EXPECT_EQ(test::CountObjects<BOSS_MORVE>(), 1);
}

TEST_F(DirectorTest, TheLiftsCameraAndTalkFollowTheSideThePlayerFaces) {
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "facing left" : "facing right");
    Build();
    Stage() = 1;
    gamePlayer.moveFlags = left ? kMoveFacingLeft : 0;
    gamePlayer.x = 600;
    gamePlayer.y = 4100;
    Step();
    EXPECT_FLOAT_EQ(gamePlayer.pushY, -20) << "the lift's first push";
    // Set ahead by hand to reach the camera's turn without stepping through the whole lift; 440
    // below does the same for the talk.
    director->counter = 300;
    Step();
    // The camera looks 100 pixels ahead of the player's x of 600, to the side he faces.
    EXPECT_FLOAT_EQ(CAMERA_TARGET.targetX, left ? 500 : 700);
    EXPECT_EQ(CAMERA_TARGET.panFrames, 120);
    // At y 4100 d is -2900, a push of about -9.34 against the lift's -20, so the two cannot be
    // confused.
    const float d = 1200.0f - gamePlayer.y;
    EXPECT_FLOAT_EQ(gamePlayer.pushY, d * std::abs(d) / 900000) << "the pull in place of the lift's end";
    director->counter = 440;
    Step();
    // The balloon's anchor lies to the side opposite the camera's shift.
    EXPECT_FLOAT_EQ(STORY_TEXT.balloonAnchor[1][0], left ? 440 : 200);
    // The next pass builds its own floors and director, so the old ones must go. The stage and the
    // talk state live outside the objects and are reset by hand.
    ClearWorld();
    Stage() = 0;
    STORY_TEXT.talkState = kTalkIdle;
  }
}

TEST_F(DirectorTest, ADashsAfterimagesRunOutBeforeTheBlueOnesComeBack) {
  Build();
  gamePlayer.afterimageFrames = 12;
  gamePlayer.afterimageColor = kAfterimageRed;
  Step();
  // A count still running is left alone, colour included; only at zero does the director write -1
  // and blue.
  EXPECT_EQ(gamePlayer.afterimageFrames, 12);
  gamePlayer.afterimageFrames = 0;
  Step();
  EXPECT_EQ(gamePlayer.afterimageFrames, -1);
  EXPECT_EQ(gamePlayer.afterimageColor, kAfterimageBlue);
}

}  // namespace
}  // namespace enemytest

namespace {

using Room712 = roomtest::RoomBuild;

// Room 712's table: the six floors, the director that takes them in order,
// and the player held after them whether the director was made or not.
TEST_F(Room712, MakesSixFloorsForItsDirectorThenHoldsThePlayer) {
  // Index 6 is the director, the seventh object of the table. The second pass refuses it.
  for (const std::set<int>& refused : {std::set<int>{}, std::set<int>{6}}) {
    factory.refuse = refused;
    Build(712);
    // A refused object is still listed as asked for, so both passes count seven.
    ASSERT_EQ(factory.made.size(), 7u);
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(factory.made[static_cast<size_t>(k)].cls, "OBJ_EXFLOOR");
      EXPECT_EQ(factory.made[static_cast<size_t>(k)].values,
                (std::vector<double>{1.0 + 7 * k, 124.5, 0, -20, 1, 2, kPushAbove}));
    }
    EXPECT_EQ(factory.made[6].cls, "CTLSTAGE_712");
    if (refused.empty()) {
      // Each pair joins object 6, the director, to one floor; the fields checked next give the
      // index under which it takes that floor.
      EXPECT_EQ(factory.linked, (std::vector<std::pair<int, int>>{{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}}));
      EXPECT_EQ(factory.linkedFields, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    } else {
      // With no director there is nothing to hand the floors to.
      EXPECT_TRUE(factory.linked.empty());
    }
    ASSERT_EQ(factory.steps.size(), 1u);
    // The step that holds the player was recorded after seven objects, so it runs even when the
    // director was refused.
    EXPECT_EQ(factory.steps[0].second, 7) << "after the table";
  }
}

}  // namespace
