// The final area's first rooms in the running program: the one-way caution
// and save point of room 700 with what the game over then does, and room
// 703's sweeping block.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "game/app/game_frame.h"
#include "game/app/scenes.h"
#include "objects/obj_exfloor.h"
#include "player/my_status.h"
#include "rooms/final/room_703.h"
#include "tests/support/game_program.h"
#include "tests/support/keys.h"
#include "tests/support/object_probe.h"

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

  // Onto the stair's first step and back down.
  test::InputScript climb = HoldFromNow(program, 30, test::kDikRight);
  climb.hold(program.framesRun() + 2, 8, test::kDikJump);
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.x >= 240; }, 30, climb));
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

}  // namespace
