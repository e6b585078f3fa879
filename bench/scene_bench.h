#pragma once
// A scene of the game timed two ways with the world running and the player
// running to and fro: the headless tick (the whole game frame, its drawing
// handed to a device that draws nothing) and the frame drawn through GL and
// waited for, side by side with the floor, a bare GL frame of the same size
// (clear and present), taken in turn. Each program names its scene, how it
// is set up and what must hold while it is timed; a scene that is not what
// it says, a world that stops, a player who stands still or a frame that
// leaves the game ends the program with no figure.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <functional>
#include <string>

#include "bench/game_bench_setup.h"
#include "platform/window.h"

namespace bench {

struct Scene {
  const char* program;  // the benchmark's name, for its header
  const char* title;    // what is timed, in a few words
  int32_t room = 100, tileX = 25, tileY = 36;
  // The player runs to and fro unless he is to stand (a room that carries
  // him); talks are read on where the scene opens them.
  bool playerRuns = true;
  bool readTalks = false;
  // He runs about 5 pixels a frame where nothing stops him, and a fight
  // knocks him about: less than half a pixel a frame is standing still. A
  // scene that holds him on purpose says so with 0.
  float minMovePerFrame = 0.5f;
  // Run after each entry, before anything is timed: fills the room or brings
  // a fight to its round.
  std::function<void()> setUp = [] {};
  // Empty while the scene is the one named; otherwise why not. Asked after
  // the set-up and after every sample.
  std::function<std::string()> check = [] { return std::string(); };
  // Frames the scene stays as named; after that many timed frames the room
  // is entered and set up again (0: it holds).
  int framesPerEntry = 0;
  // Frames run after each set-up before timing, so that what the scene
  // starts is under way.
  int settleFrames = 60;
  int tickSamples = 100, ticksPerSample = 10;
  int frameSamples = 150;
};

namespace detail {

inline void CheckScene(const Scene& scene) {
  if (const std::string why = scene.check(); !why.empty()) Fail(why);
}

// Sets up the room just entered; the settle frames run with the player
// running.
inline void SetUpScene(const Scene& scene, Runner& runner) {
  scene.setUp();
  CheckScene(scene);
  WorldWatch settle;
  for (int i = 0; i < scene.settleFrames; ++i) {
    runner.Step();
    settle.Frame();
  }
  settle.Check();
  CheckScene(scene);
}

// The floor: the window's drawable cleared and presented, nothing else.
inline void BareFrame() {
  int width = 0, height = 0;
  platform::window::drawableSize(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0.25f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
  glFinish();
}

}  // namespace detail

// Times runs of frames of the scene in the game just entered, entering it
// anew where it does not hold: runOne(runner, watch, n) runs n frames and
// says how long they took, sample(time) takes the figure.
template <typename RunOne, typename Sample>
void RunScene(RunningGame& game, const Scene& scene, int samples, int perSample, RunOne&& runOne, Sample&& sample) {
  Runner runner(scene.playerRuns, scene.readTalks);
  detail::SetUpScene(scene, runner);
  int sinceEntry = 0;
  WorldWatch watch;
  auto checkWatch = [&] { watch.Check(scene.minMovePerFrame * static_cast<float>(watch.Frames())); };
  for (int s = 0; s < samples; ++s) {
    if (scene.framesPerEntry > 0 && sinceEntry + perSample > scene.framesPerEntry) {
      checkWatch();
      game.Enter(scene.room, scene.tileX, scene.tileY);
      detail::SetUpScene(scene, runner);
      watch = WorldWatch();
      sinceEntry = 0;
    }
    sample(runOne(runner, watch, perSample));
    sinceEntry += perSample;
    detail::CheckScene(scene);
  }
  checkWatch();
}

// The headless tick: the whole game frame with its drawing handed to the
// headless device.
inline Series TimeTicks(const Scene& scene) {
  RunningGame game(platform::Backend::Headless, 1, scene.room, scene.tileX, scene.tileY);
  drawThisFrame = 1;
  Series ticks("tick, headless with its drawing", scene.ticksPerSample);
  RunScene(
      game, scene, scene.tickSamples, scene.ticksPerSample,
      [](Runner& runner, WorldWatch& watch, int n) {
        return Time([&] {
          for (int i = 0; i < n; ++i) {
            runner.Step();
            watch.Frame();
          }
        });
      },
      [&](const Sample& s) { ticks.Add(s); });
  return ticks;
}

struct FrameFigures {
  Series frame, floor;
  int maxDraws = 0;
};

// The frame drawn through GL in a window of the mode (1 = 640 x 480,
// 4 = 1280 x 960), waited for, each beside a bare frame.
inline FrameFigures TimeFrames(const Scene& scene, int32_t windowMode) {
  RunningGame game(platform::Backend::Real, windowMode, scene.room, scene.tileX, scene.tileY);
  drawThisFrame = 1;
  int width = 0, height = 0;
  platform::window::drawableSize(width, height);
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  FrameFigures f{Series("frame at " + size + ", waited for"), Series("bare GL frame at " + size + " (the floor)")};
  RunScene(
      game, scene, scene.frameSamples, 1,
      [&](Runner& runner, WorldWatch& watch, int) {
        f.floor.Add(Time(detail::BareFrame));
        platform::gfx::resumeAfterForeignDrawing();
        const Sample s = Time([&] {
          runner.Step();
          watch.Frame();
          platform::gfx::finish();
        });
        f.maxDraws = std::max(f.maxDraws, platform::gfx::lastFrameDraws());
        return s;
      },
      [&](const Sample& s) { f.frame.Add(s); });
  return f;
}

inline void PrintFrames(const FrameFigures& f, const char* goal) {
  PrintFigure(f.frame, goal);
  std::printf("  %-38s %8d\n", "GL draws in a frame, at most", f.maxDraws);
  PrintAgainstFloor(f.frame, f.floor);
}

// Which halves of a scene benchmark run: both unless the command line names
// one ("tick" or "frame"), so that a profiler can be pointed at either.
struct Halves {
  bool ticks = true, frames = true;
};
inline Halves HalvesFrom(int argc, char** argv) {
  if (argc < 2) return {};
  const std::string which = argv[1];
  if (which == "tick") return {true, false};
  if (which == "frame") return {false, true};
  Fail("the argument is \"tick\" or \"frame\", not \"" + which + "\"");
}

// The whole benchmark of a scene: its ticks, then its frames at 1280 x 960.
inline void RunSceneBench(const Scene& scene, Halves halves = {}) {
  Series ticks("tick, headless with its drawing");
  FrameFigures frames{Series(""), Series("")};
  if (halves.ticks) ticks = TimeTicks(scene);
  if (halves.frames) frames = TimeFrames(scene, 4);
  std::printf("%s: %s, the world running\n", scene.program, scene.title);
  std::printf("  load average %.1f; CPU is the main thread's alone, medians throughout\n", LoadAverage());
  if (halves.ticks) PrintFigure(ticks, "< 1 ms");
  if (halves.frames) PrintFrames(frames, "< 4 ms wall; < 100 GL draws");
}

}  // namespace bench
