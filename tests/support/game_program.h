#pragma once
// The whole program on the headless backends, in a temporary working folder
// that holds the stand-in data set of the build tree (every file linked on
// its own, so a test may remove or replace single files before start()).
// Step it frame by frame through the real main loop.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "game/app/program.h"
#include "tests/support/headless_platform.h"
#include "tests/support/sound_log.h"
#include "tests/support/talk_log.h"

namespace test {

class GameProgram {
 public:
  GameProgram();
  // Shuts the program down (writing its files) when it is still running.
  ~GameProgram();
  GameProgram(const GameProgram&) = delete;
  GameProgram& operator=(const GameProgram&) = delete;

  HeadlessPlatform& platform() { return platform_; }
  void removeDataFile(std::string_view relativePath) const;

  // The start-up sequence; false after a start-up failure.
  bool start();
  // Main-loop turns until one game frame ran (true) or the quit message was
  // taken (false; the program is then shut down).
  bool stepFrame();
  // Up to n frames; frame k of the script (counted from the first frame the
  // program ran) holds its keys. Returns the frames run.
  int stepFrames(int n, const InputScript& script = InputScript());
  // Frames until done() holds after one (true), at most maxFrames.
  bool stepUntil(const std::function<bool()>& done, int maxFrames, const InputScript& script = InputScript());
  // After start(), in place of the opening and the title: archive 0 holds a
  // new game standing at the tile of the room, and the next frame enters it
  // (scene 2). The test may change SaveData (the game's record) or the slot
  // (what a game over reloads) before stepping. Unless asked, room 100's
  // opening talk counts as shown, so that the player obeys the keys once the
  // entry is over; the talk's own tests ask for it.
  void enterNewGame(int32_t room = 100, int32_t tileX = 25, int32_t tileY = 36, bool withOpeningTalk = false);
  // After enterNewGame: the entering frame and the entry sequence, until the
  // player obeys the keys. True when the game frame runs then.
  bool stepThroughEntry();
  // Turns until the quit message, then the shutdown. False when a game frame
  // ran first.
  bool runToQuitWithoutFrames();

  // Every sound started since the program was made.
  const SoundLog& sounds() const { return sounds_; }
  // Every talk begun since the program was made, with the blocks it showed.
  const std::vector<ShownTalk>& talks() const { return talks_.talks(); }
  // When on, each interactive talk is answered with one ATTACK press per
  // block shown (on top of the script's keys) until it closes.
  void setAutoCloseTalks(bool on) { talks_.setAutoClose(on); }

  bool running() const { return started_ && !finished_; }
  int framesRun() const { return frames_; }
  int32_t exitCode() const { return exitCode_; }

 private:
  LoopTurn turn();
  void finish();

  HeadlessPlatform platform_;
  SoundLog sounds_;
  TalkLog talks_;
  bool frameBegun_ = false;
  bool started_ = false;
  bool finished_ = false;
  int frames_ = 0;
  int32_t exitCode_ = -1;
};

}  // namespace test
