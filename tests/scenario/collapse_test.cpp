// The tower collapse played through the main loop: the escape time running
// out in room 100, the end warp's scripted exit to room 201, and the clock of
// room 117 stopping time when a sun blast strikes it with every segment
// taken. Rooms 100 and 117 are entered before the collapse, so the tests
// put down what their set-ups make during it; room 201 makes its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "objects/obj_clock.h"
#include "objects/obj_collapse.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

class CollapseScenario : public ::testing::Test {
 protected:
  void enter(int32_t room, int32_t tileX, int32_t tileY) {
    ASSERT_TRUE(program.start());
    program.enterNewGame(room, tileX, tileY);
    ASSERT_TRUE(program.stepThroughEntry());
    ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
    program.setAutoCloseTalks(true);
  }
  // As the core boss leaves the game when it falls.
  static void StartCollapse(float frames) {
    SaveData.setBytePair(kSaveByteCollapseSealed, 1);
    escapeCountdown = frames;
  }
  bool talked(const char* name) const {
    return std::any_of(program.talks().begin(), program.talks().end(),
                       [name](const test::ShownTalk& t) { return t.script.find(name) != std::string::npos; });
  }

  test::GameProgram program;
};

TEST_F(CollapseScenario, TheTimeRunningOutEndsTheGameAfterTheFailureTalk) {
  enter(100, 25, 36);
  StartCollapse(40);
  ASSERT_NE(SpawnObject<OBJ_COLLAPSE>(kDebrisStage1), nullptr);
  ASSERT_TRUE(program.stepUntil([] { return endingRequest != 0; }, 400));
  EXPECT_EQ(endingRequest, 1);
  EXPECT_TRUE(talked("ed0.sty"));
  EXPECT_EQ(SCREEN_FADE.fadeTo, 0xffffffffu) << "faded to white";
  EXPECT_EQ(SaveData.byte(kSaveByteCollapseSealed), 0);
  EXPECT_EQ(SaveData.byte(kSaveByteCollapseActive), 0);
  ASSERT_TRUE(program.stepUntil([] { return sceneId == kSceneEndingSetup || sceneId == kSceneEndingRoll; }, 5));
}

TEST_F(CollapseScenario, TheEndWarpTakesThePlayerOutToRoom201AtStep500) {
  // The warp lies below the start floor, within reach of the start.
  enter(100, 25, 36);
  StartCollapse(kEscapeFrames);
  SpawnObject<OBJ_COLLAPSE>(kDebrisStage1);
  auto* warp = SpawnObject<OBJ_ENDWARP>(26.0f, 39.0f);
  ASSERT_NE(warp, nullptr);
  program.stepFrames(2);
  ASSERT_EQ(escapeSequenceStep, kEscapeStepExit);
  const float timeLeft = escapeCountdown;

  ASSERT_TRUE(program.stepUntil([] { return ROOM_CHANGE.timer > 0; }, 700));
  EXPECT_EQ(warp->life, 501) << "asked for at step 500";
  EXPECT_EQ(ROOM_CHANGE.room, 201);
  EXPECT_GT(timeLeft, kEscapeFrames - 10) << "the countdown stopped when the exit began";
  EXPECT_EQ(escapeCountdown, 0);
  ASSERT_TRUE(program.stepUntil([] { return SaveData.roomId == 201; }, kRoomChangeFrames + 2));
  EXPECT_EQ(sceneId, kSceneGameFrame);
  EXPECT_FLOAT_EQ(gamePlayer.x, 20);
  // Room 100's collapse ended with its room; room 201's own carries the
  // escape on from step 1000 and, 180 steps later, sends him on to room 409.
  EXPECT_EQ(test::CountObjects<OBJ_COLLAPSE>(), 1);
  EXPECT_GE(escapeSequenceStep, kEscapeStepRoom201);
  EXPECT_LT(escapeSequenceStep, kEscapeStepRoom201 + 10);
  ASSERT_TRUE(program.stepUntil([] { return ROOM_CHANGE.timer > 0; }, 200));
  EXPECT_EQ(ROOM_CHANGE.room, 409);
  EXPECT_EQ(escapeSequenceStep, kEscapeStepRoom201 + 181);
}

TEST_F(CollapseScenario, ASunBlastOnTheClockWithEverySegmentStopsTimeAndOpensTheDoor) {
  enter(117, 10, 14);
  // The room's own clock saw no collapse at the entry; this one is made
  // during it.
  for (OBJ_CLOCK* own : test::FindObjects<OBJ_CLOCK>()) own->alive = 0;
  program.stepFrames(1);
  StartCollapse(kEscapeFrames);
  for (int b : {39, 52, 53, 54}) SaveData.byte(b) = 1;
  auto* door = SpawnObject<OBJ_DOOR>(1.0f, 12.0f, 1, 118, 1.0f, 1.0f, 3, 0);
  auto* clock = SpawnObject<OBJ_CLOCK>(ObjRef::Of(door));
  ASSERT_TRUE(door && clock && clock->alive);

  // Held until the clock has had its say.
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.scriptedInput == 0; }, 120));
  EXPECT_TRUE(talked("k154.sty"));
  ASSERT_TRUE(program.stepUntil([] { return STORY_TEXT.talkState == kTalkIdle; }, 300));
  ASSERT_NE(test::SpawnAttack({.kind = kAttackSunBlast,
                               .x = gamePlayer.x,
                               .y = gamePlayer.y,
                               .halfWidth = 320,
                               .halfHeight = 320,
                               .frames = 30}),
            nullptr);
  ASSERT_TRUE(program.stepUntil([&] { return clock->state == OBJ_CLOCK::kStateEvent; }, 30));
  ASSERT_TRUE(program.stepUntil([] { return SaveData.byte(kSaveByteTimeStop) != 0; }, 200));
  EXPECT_EQ(SCREEN_QUAKE.frames, 0);
  ASSERT_TRUE(program.stepUntil([&] { return door->state == 1; }, 400));
  EXPECT_TRUE(talked("k156.sty"));
  const float held = escapeCountdown;
  program.stepFrames(120);
  EXPECT_FLOAT_EQ(escapeCountdown, held) << "the escape time stands still in the clock room";
  EXPECT_GT(held, 0);
  EXPECT_EQ(endingRequest, 0);
}

}  // namespace
