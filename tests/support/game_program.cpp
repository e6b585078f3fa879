/*
 * Runs the whole game inside a test. The constructor links the data set into a temporary folder,
 * start() runs the start-up, and the step methods go through turn(), which feeds the talk log,
 * counts frames and shuts down on quit. Stepping before start() or after the end runs no frame,
 * because running() is false then.
 */
#include "tests/support/game_program.h"

#include "platform/gfx.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "game/app/direct_entry.h"
#include "game/app/program.h"
#include "game/app/scenes.h"
#include "tests/support/test_paths.h"

namespace test {

namespace fs = std::filesystem;

GameProgram::GameProgram() {
  const fs::path source = fs::path(MORVETALNA_BUILD_DIR) / "data";
  if (!fs::is_directory(source)) throw std::runtime_error("no data set in the build tree: build morv_data");
  const fs::path target = platform_.dir() / "data";
  // Every game-starting test links the whole set (some six hundred files):
  // paths are joined as text, and each folder is made as the walk meets it,
  // before anything inside it.
  fs::create_directory(target);
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(source)) {
    const fs::path to = target / e.path().lexically_relative(source);
    if (e.is_directory()) {
      fs::create_directory(to);
    } else if (e.path().filename() != ".stamp") {
      fs::create_symlink(e.path(), to);
    }
  }
}

GameProgram::~GameProgram() {
  if (running()) ShutDown();
}

void GameProgram::removeDataFile(std::string_view relativePath) const {
  fs::remove(platform_.dir() / "data" / fs::path(std::string(relativePath)));
}

bool GameProgram::start() {
  started_ = true;
  platform::gfx::headless::setRecording(false);
  // A failed start-up counts as finished, so the destructor does not call ShutDown().
  finished_ = !StartUp();
  if (finished_) exitCode_ = kExitStartUpFailed;
  return !finished_;
}

void GameProgram::finish() {
  exitCode_ = ExitCodeAfterShutDown(exitCode_, ShutDown());
  finished_ = true;
}

LoopTurn GameProgram::turn() {
  // Message turns may come between two frames: watch the talks once a frame.
  if (!frameBegun_) talks_.beforeFrame();
  // Stays set across message turns: two messages and then a frame make one beforeFrame() and one
  // afterFrame().
  frameBegun_ = true;
  LoopTurn t = RunLoopTurn(exitCode_);
  if (t == LoopTurn::Frame) {
    talks_.afterFrame();
    frameBegun_ = false;
  }
  if (t == LoopTurn::Frame) ++frames_;
  if (t == LoopTurn::Quit) finish();
  return t;
}

bool GameProgram::stepFrame() {
  while (running()) {
    LoopTurn t = turn();
    if (t != LoopTurn::Message) return t == LoopTurn::Frame;
  }
  return false;
}

int GameProgram::stepFrames(int n, const InputScript& script) {
  int run = 0;
  for (; run < n; ++run) {
    // The script goes by the total of frames run, so after a call of 10 frames the next one starts
    // at script frame 10.
    script.apply(frames_);
    if (!stepFrame()) break;
  }
  return run;
}

bool GameProgram::stepUntil(const std::function<bool()>& done, int maxFrames, const InputScript& script) {
  for (int i = 0; i < maxFrames; ++i) {
    // done() is asked only after a frame, so a condition that holds already still costs one.
    if (stepFrames(1, script) != 1) return false;
    if (done()) return true;
  }
  return false;
}

void GameProgram::enterNewGame(int32_t room, int32_t tileX, int32_t tileY, bool withOpeningTalk) {
  EnterNewGameDirectly(room, tileX, tileY);
  if (withOpeningTalk) return;
  // Marked in the slot as well as in the running record, since a game over reloads the slot.
  SaveManager.slots[0].byte(kSaveByteStoryShownBits) |= kStoryShownRoom100;
  SaveData.byte(kSaveByteStoryShownBits) |= kStoryShownRoom100;
}

bool GameProgram::stepThroughEntry() {
  // The entering frame, then the float-in up to the frame control returns.
  constexpr int kEntryFrames = 1 + 46;
  // All 47 frames must run; a quit on the way gives a smaller count and so false.
  return stepFrames(kEntryFrames) == kEntryFrames && sceneId == kSceneGameFrame;
}

bool GameProgram::runToQuitWithoutFrames() {
  while (running()) {
    LoopTurn t = turn();
    if (t != LoopTurn::Message) return t == LoopTurn::Quit;
  }
  return false;
}

}  // namespace test
