// The final area's first rooms in the running program: the one-way caution
// and save point of room 700 with what the game over then does, and room
// 703's sweeping block.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "game/app/game_frame.h"
#include "game/app/scenes.h"
#include "objects/obj_exfloor.h"
#include "objects/obj_glassroad.h"
#include "objects/obj_orb.h"
#include "player/my_status.h"
#include "rooms/final/creature_spawners.h"
#include "rooms/final/room_703.h"

#include "tests/support/game_program.h"
#include "tests/support/keys.h"
#include "tests/support/object_probe.h"
#include "tests/support/random_keys.h"

namespace {

constexpr int kJingleSlot = 30;
constexpr int kSaveSound = 12;

test::InputScript HoldFromNow(const test::GameProgram& program, int frames, int dik) {
  test::InputScript script;
  script.hold(program.framesRun(), frames, dik);
  return script;
}

// In by the way the Life-board event sends him: tile (8, 5) is (340, 206).
TEST(FinalArea, Room700CautionsOnceAndASaveThereDecidesWhatTheGameOverDoes) {
  for (const bool saveThere : {false, true}) {
    SCOPED_TRACE(saveThere ? "saved in room 700" : "never saved there");
    test::GameProgram program;
    ASSERT_TRUE(program.start());
    program.enterNewGame(700, 8, 5);
    program.stepFrames(2);
    EXPECT_EQ(STORY_TEXT.itemWindowIndex, 52);
    EXPECT_GT(STORY_TEXT.itemWindowFrames, 0) << "the caution is up";
    EXPECT_EQ(SaveData.byte(kSaveByteOneWayState), kOneWayCautionShown);
    EXPECT_EQ(worldFrozen, 1);
    EXPECT_EQ(program.sounds().starts(kJingleSlot), 0) << "no jingle for the caution";
    program.stepFrames(60);
    program.stepFrames(1, HoldFromNow(program, 1, test::kDikAttack));
    ASSERT_EQ(STORY_TEXT.itemWindowFrames, 0);
    ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == kJumpReady; }, 120));

    if (saveThere) {
      ASSERT_TRUE(program.stepUntil([] { return gamePlayer.x < 222; }, 200, HoldFromNow(program, 200, test::kDikLeft)));
      program.stepFrames(10);
      const int saves = program.sounds().starts(kSaveSound);
      program.stepFrames(2, HoldFromNow(program, 1, test::kDikDown));
      ASSERT_EQ(program.sounds().starts(kSaveSound), saves + 1) << "saved at the pillar";
      EXPECT_EQ(SaveData.byte(kSaveByteOneWayState), kOneWayCautionShown | kOneWaySavedInArea);
      EXPECT_EQ(SaveManager.slots[0].byte(kSaveByteOneWayState), kOneWayCautionShown | kOneWaySavedInArea);
    }

    gamePlayer.life = 0;
    program.stepFrames(1);
    ASSERT_EQ(sceneId, kSceneGameOver);
    EXPECT_EQ(std::string(GameOverCaption(SaveData)), saveThere ? "REACT" : "ARCHIVE ERROR");
    ASSERT_TRUE(program.stepUntil([] { return sceneId != kSceneGameOver; }, 200));
    if (!saveThere) {
      EXPECT_EQ(sceneId, kSceneEndingSetup);
      EXPECT_EQ(endingRequest, 1);
      continue;
    }
    ASSERT_EQ(sceneId, kSceneEnterGame);
    program.stepFrames(3);
    EXPECT_EQ(SaveData.roomId, 700);
    EXPECT_FLOAT_EQ(gamePlayer.x, 220) << "back at the save point";
    EXPECT_EQ(STORY_TEXT.itemWindowFrames, 0) << "no caution any more";
  }
}

// In from room 702 at tile (4, 16): the block waits until he is 240 pixels
// into the ring, then goes round once and waits again at its start, since
// he went back below 240.
TEST(FinalArea, Room703sBlockStartsPast240AndStopsBackAtItsStart) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(703, 4, 16);
  ASSERT_TRUE(program.stepThroughEntry());
  const auto blocks = test::FindObjects<OBJ_EXFLOOR>();
  ASSERT_EQ(blocks.size(), 1u);
  OBJ_EXFLOOR* block = blocks[0];
  ASSERT_EQ(test::CountObjects<CTLSTAGE_703>(), 1);
  program.stepFrames(30);
  EXPECT_FLOAT_EQ(block->x, 100) << "he stands at x 180";

  // Along the tunnel he lands in, past x 240 and back.
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.x >= 240; }, 30, HoldFromNow(program, 30, test::kDikRight)));
  program.stepFrames(4);
  EXPECT_GT(block->x, 100) << "started";
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.x < 200 && gamePlayer.jumpState == kJumpReady; }, 120,
                                HoldFromNow(program, 120, test::kDikLeft)));
  ASSERT_TRUE(program.stepUntil([&] { return block->state == kExFloorStill && block->velocityX == 0; }, 400));
  const float stoppedAt = block->x;
  EXPECT_TRUE(stoppedAt == 92 || stoppedAt == 100) << stoppedAt << ": one step past 76 or 84";
  program.stepFrames(100);
  EXPECT_FLOAT_EQ(block->x, stoppedAt) << "and waits";
}

// From room 702's landing (4, 16), long walks of random keys, with the dash
// and without: the block, which shoves him out at its right side whatever
// stands there, never puts him into rock (his smallest box, crouched,
// overlaps no wall after any frame), so he never sinks through the rock out
// of the map.
TEST(FinalArea, Room703sBlockNeverPutsHimIntoRockUnderRandomKeys) {
  constexpr uint32_t kWalks = 16;
  constexpr int kWalkFrames = 2400;
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.setAutoCloseTalks(true);
  for (uint32_t seed = 1; seed <= kWalks; ++seed) {
    const bool dash = seed % 2 == 0;
    SCOPED_TRACE("seed " + std::to_string(seed) + (dash ? ", three dashes" : ""));
    program.enterNewGame(703, 4, 16);
    if (dash)
      for (int b : {kSaveByteEquipDash1, kSaveByteEquipDash2, kSaveByteEquipDash3}) SaveData.byte(b) = 1;
    ASSERT_TRUE(program.stepThroughEntry());
    const test::InputScript keys = test::RandomKeys(seed, program.framesRun(), kWalkFrames);
    for (int frame = 0; frame < kWalkFrames && SaveData.roomId == 703 && sceneId == kSceneGameFrame; ++frame) {
      program.stepFrames(1, keys);
      MapHit hit;
      gameMap.CollideBoxWithMap(hit, MapBox{gamePlayer.x, gamePlayer.y + 15, 10, 19}, CHIP_PLAYER | CHIP_CRUMBLE);
      ASSERT_EQ(hit.chip, nullptr) << "frame " << frame << ": at (" << gamePlayer.x << ", " << gamePlayer.y
                                   << ") in the wall of (" << hit.chip->column << ", " << hit.chip->row << ")";
    }
  }
}

// Touching a warp of room 704's top row, five pixels right of its column:
// room 705 takes him in at that very x, on its row 115.
TEST(FinalArea, TheRowWarpsKeepThePlayersX) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(704, 57, 64);
  ASSERT_TRUE(program.stepThroughEntry());
  gamePlayer.x = 10 * 40 + 25;
  gamePlayer.y = 8 * 40 + 20;
  gamePlayer.velocityY = 0;
  ASSERT_TRUE(program.stepUntil([] { return SaveData.roomId == 705; }, 40));
  program.stepFrames(1);
  EXPECT_FLOAT_EQ(gamePlayer.x, 425);
  EXPECT_NEAR(gamePlayer.y, 115 * 40 + 6, 2) << "on row 115";
}

// The road's event in room 706: the spawner writes byte 87 at its second
// stage, and the next entry builds the room without the road.
TEST(FinalArea, Room706RecordsTheGlassRoadsEnd) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  // In by room 704's bottom row, as a warp puts him there.
  const auto enter706 = [&program](bool roadDone) {
    program.enterNewGame(704, 57, 64);
    SaveData.byte(kSaveByteExGlassRoadDone) = roadDone ? 1 : 0;
    ASSERT_TRUE(program.stepThroughEntry());
    ROOM_CHANGE = {kRoomChangeFrames, 706, 10 * 40 + 20, 11 * 40 + 6};
    ASSERT_TRUE(program.stepUntil([] { return SaveData.roomId == 706; }, kRoomChangeFrames + 1));
  };
  enter706(false);
  ASSERT_EQ(test::CountObjects<OBJ_GLASSROAD_V>(), 63);
  ASSERT_EQ(test::CountObjects<CTLSTAGE_706>(), 1);
  // Struck as a sun blast strikes it.
  const auto roads = test::FindObjects<OBJ_GLASSROAD_CTRL>();
  ASSERT_EQ(roads.size(), 1u);
  roads[0]->state = kGlassStruck;
  ASSERT_TRUE(program.stepUntil([] { return SaveData.byte(kSaveByteExGlassRoadDone) == 1; }, 200));
  EXPECT_EQ(roads[0]->state, kGlassBreaking) << "at its second stage";

  enter706(true);
  EXPECT_EQ(test::CountObjects<OBJ_GLASSROAD_V>(), 0);
  const auto lifts = test::FindObjects<OBJ_EXFLOOR>();
  ASSERT_EQ(lifts.size(), 1u);
  EXPECT_FLOAT_EQ(lifts[0]->y, 2160) << "at its upper place";
}

// In from room 707: the start floors carry him up to 4600; dropped into the
// band above, he sets the mid floors off, which carry him to 2680.
TEST(FinalArea, Room708sFloorsStopAt4600And2680) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(708, 5, 123);
  ASSERT_TRUE(program.stepThroughEntry());
  // The rising floors in the order they were made: start, mid, top.
  std::vector<OBJ_EXFLOOR*> rising;
  for (OBJ_EXFLOOR* f : test::FindObjects<OBJ_EXFLOOR>())
    if (f->speedY != 0) rising.push_back(f);
  ASSERT_EQ(rising.size(), 10u);
  const std::vector<OBJ_EXFLOOR*> start(rising.begin(), rising.begin() + 3);
  const std::vector<OBJ_EXFLOOR*> mid(rising.begin() + 3, rising.begin() + 6);
  ASSERT_EQ(start.size(), 3u);
  for (const OBJ_EXFLOOR* f : start) EXPECT_FLOAT_EQ(f->y, 4600);
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == kJumpReady; }, 60));
  EXPECT_NEAR(gamePlayer.y, 4600 - 40 - 34, 1) << "on the floor he arrived on";
  for (const OBJ_EXFLOOR* f : mid) EXPECT_FLOAT_EQ(f->y, 4600) << "waiting";

  gamePlayer.x = 13 * 40 + 20;
  gamePlayer.y = 4300;
  gamePlayer.velocityY = 0;
  program.stepFrames(140);
  for (const OBJ_EXFLOOR* f : mid) {
    EXPECT_FLOAT_EQ(f->y, 2680);
    EXPECT_EQ(f->state, kExFloorStill);
  }
  EXPECT_NEAR(gamePlayer.y, 2680 - 40 - 34, 1) << "carried up on one";
}

TEST(FinalArea, Room711HoldsItsOrbsAndItsFloorsRise) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(711, 1, 123);
  program.stepFrames(2);
  EXPECT_EQ(test::CountObjects<OBJ_MAL2>(), 1000);
  const auto floors = test::FindObjects<OBJ_EXFLOOR>();
  ASSERT_EQ(floors.size(), 6u);
  ASSERT_TRUE(program.stepThroughEntry());
  for (const OBJ_EXFLOOR* f : floors) EXPECT_LT(f->y, 5000 - 16 * 40) << "rising without a trigger";
  EXPECT_LT(gamePlayer.y, 4926 - 16 * 30) << "carried up";
}

}  // namespace
