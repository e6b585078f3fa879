// The main loop: messages before frames, the frame count, the shutdown, the
// frame-skip rule under slow drawing.
#include <gtest/gtest.h>

#include <string>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "game/app/frame_skip.h"
#include "game/app/program.h"
#include "game/app/scenes.h"
#include "platform/clock.h"
#include "platform/gfx.h"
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

// Game frames through the main loop where a drawn frame takes drawMs of the
// clock and a skipped one skipMs (the clock is moved before the turn: the
// pacer reads it only after the scene).
struct SlowRun {
  std::string drawn;  // 'D' a frame drawn, '.' one skipped
  uint64_t worldFrames = 0;
  uint32_t clockMs = 0;
  double gameFramesPerSecond() const { return 1000.0 * static_cast<double>(drawn.size()) / clockMs; }
};

// drawMs(n) is the time of the n-th frame drawn in the run.
template <class DrawMs>
SlowRun RunWithDrawTimes(test::GameProgram& program, uint32_t setting, DrawMs&& drawMs, uint32_t skipMs, int turns) {
  frameRateSetting = setting;
  SlowRun run;
  const uint64_t played = SaveData.playFrames;
  const uint32_t start = platform::clock::nowMs();
  uint32_t drawnSoFar = 0;
  for (int i = 0; i < turns; ++i) {
    const uint64_t shown = platform::gfx::framesPresented();
    platform::clock::advanceMs(drawThisFrame ? drawMs(drawnSoFar++) : skipMs);
    if (!program.stepFrame()) break;
    run.drawn += platform::gfx::framesPresented() != shown ? 'D' : '.';
  }
  run.worldFrames = SaveData.playFrames - played;
  run.clockMs = platform::clock::nowMs() - start;
  return run;
}

SlowRun RunWithSlowDrawing(test::GameProgram& program, uint32_t setting, uint32_t drawMs, uint32_t skipMs, int turns) {
  return RunWithDrawTimes(
      program, setting, [drawMs](uint32_t) { return drawMs; }, skipMs, turns);
}

TEST(MainLoop, AutoFrameSkipUnderSlowDrawing) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame();
  ASSERT_TRUE(program.stepThroughEntry());

  // Every frame late (a drawn one takes 50 ms, a skipped one 20, both over
  // their slot of about 17): one in three draws, and the world runs in every
  // one of them, one frame (1/60 s of game time) each.
  const SlowRun late = RunWithSlowDrawing(program, kFrameRateAuto, 50, 20, 90);
  const size_t first = late.drawn.find('D');
  ASSERT_LT(first, 3u) << late.drawn;
  for (size_t i = first; i < late.drawn.size(); ++i)
    EXPECT_EQ(late.drawn[i], (i - first) % 3 == 0 ? 'D' : '.') << late.drawn;
  EXPECT_EQ(late.worldFrames, 90u);

  // Drawing that takes longer than a frame (25 ms; the rest of a frame 1 ms):
  // AUTO skips drawing and keeps the game nearer its speed than FULL, which
  // draws every frame. The world still runs in every frame.
  const SlowRun autoRun = RunWithSlowDrawing(program, kFrameRateAuto, 25, 1, 600);
  const SlowRun fullRun = RunWithSlowDrawing(program, kFrameRateFull, 25, 1, 600);
  EXPECT_EQ(autoRun.worldFrames, 600u);
  EXPECT_EQ(fullRun.worldFrames, 600u);
  EXPECT_EQ(fullRun.drawn, std::string(600, 'D'));
  EXPECT_NEAR(fullRun.gameFramesPerSecond(), 40, 1);
  EXPECT_GT(autoRun.gameFramesPerSecond(), 47) << autoRun.drawn;
  // Drawing as the software rasteriser draws the heaviest fight at 640 x 480:
  // most frames well within their slot, one drawn frame in four twice as long
  // (12 and 24 ms). AUTO skips the frame after a late one and keeps the game
  // at its speed within a frame a second, where FULL falls behind.
  const auto heavyFight = [](uint32_t drawn) { return drawn % 4 == 0 ? 24u : 12u; };
  const SlowRun autoMixed = RunWithDrawTimes(program, kFrameRateAuto, heavyFight, 1, 1200);
  const SlowRun fullMixed = RunWithDrawTimes(program, kFrameRateFull, heavyFight, 1, 1200);
  EXPECT_EQ(autoMixed.worldFrames, 1200u);
  EXPECT_GT(autoMixed.gameFramesPerSecond(), 59) << autoMixed.drawn;
  EXPECT_LT(fullMixed.gameFramesPerSecond(), autoMixed.gameFramesPerSecond() - 0.5);
  // Drawing within its slot: once the pacer has caught up, every frame is
  // drawn, 60 game frames a second.
  RunWithSlowDrawing(program, kFrameRateAuto, 12, 1, 60);
  const SlowRun quick = RunWithSlowDrawing(program, kFrameRateAuto, 12, 1, 600);
  EXPECT_EQ(quick.drawn, std::string(600, 'D'));
  EXPECT_NEAR(quick.gameFramesPerSecond(), 60, 1);
}

}  // namespace
