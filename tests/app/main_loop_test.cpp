// The main loop: messages before frames, the frame count, the shutdown.
#include <gtest/gtest.h>

#include "core/savedata/save_manager.h"
#include "game/app/program.h"
#include "game/app/scenes.h"
#include "platform/window.h"
#include "tests/support/game_program.h"

namespace {

using platform::window::Msg;

TEST(MainLoop, WaitingMessagesRunNoFrame) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.stepFrames(5);
  const uint64_t frames = SaveManager.totalFrames;
  const int32_t openingFrame = sceneFrame;
  for (int i = 0; i < 4; ++i) platform::window::pushMessage({Msg::Other, 0});
  int32_t exitCode = 0;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(RunLoopTurn(exitCode), LoopTurn::Message);
  EXPECT_EQ(SaveManager.totalFrames, frames);
  EXPECT_EQ(sceneFrame, openingFrame);
  EXPECT_EQ(RunLoopTurn(exitCode), LoopTurn::Frame);
  EXPECT_EQ(SaveManager.totalFrames, frames + 1);
}

TEST(MainLoop, ClosingTheWindowDuringAGameWritesArchivesAndSettings) {
  test::GameProgram program;
  const auto& platform = program.platform();
  ASSERT_TRUE(program.start());
  program.stepFrames(183);  // opening, title set-up, one title frame
  ASSERT_EQ(sceneId, kSceneTitleMenu);
  // Z, ATTACK: a new game in archive 0 (empty, so it is named first: LEFT
  // to END, ATTACK), its menu, LOAD DATA.
  test::InputScript attack;
  const int end = attack.pressInTurn(program.framesRun(), {0x2C, 0xCB, 0x2C, 0x2C, 0x2C});
  program.stepFrames(end - program.framesRun(), attack);
  ASSERT_EQ(sceneId, kSceneEnterGame);
  program.stepFrames(2);
  const uint64_t framesRun = static_cast<uint64_t>(program.framesRun());

  platform::window::pushMessage({Msg::Close, 0});
  EXPECT_TRUE(program.runToQuitWithoutFrames());
  EXPECT_EQ(program.exitCode(), 0);
  for (const char* name : {"_config.sav", "_saveb.sav", "save0.sav"})
    EXPECT_FALSE(platform.readFile(name).empty()) << name;
  EXPECT_TRUE(platform.readFile("save1.sav").empty());

  SAVE_MANAGER stored;
  ClearSaveManager(stored);
  EXPECT_EQ(ReadAllSaves(stored) & 0xFFFF, 0u);
  EXPECT_EQ(stored.totalFrames, framesRun);
  EXPECT_EQ(stored.slots[0].inUse, 1);
  EXPECT_EQ(stored.slots[0].roomId, 100);
}

TEST(MainLoop, ErrorSceneShowsItsBoxThenQuits) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.stepFrames(1);
  sceneId = kSceneErrorBox;
  program.stepFrames(1);
  ASSERT_EQ(platform::window::recordedBoxes().size(), 1u);
  EXPECT_EQ(platform::window::recordedBoxes()[0].title, "ERROR");
  EXPECT_EQ(platform::window::recordedBoxes()[0].text, "Error");
  EXPECT_EQ(platform::window::recordedBoxes()[0].icon, platform::window::Icon::Error);
  EXPECT_EQ(sceneId, kSceneQuit);
  EXPECT_LE(program.stepFrames(5), 1);
  EXPECT_FALSE(program.running());
}

}  // namespace
