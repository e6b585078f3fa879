// Start-up: from starting the program to its first opening frame, beside
// the floor, a bare SDL window with an OpenGL 3.3 core context presenting its
// first frame (bare_window, a program of its own that links SDL and GL
// only). Both are whole processes (the game is this program started again),
// taken in turn so that the machine's load hits both alike; each child says
// on its pipe when its frame is out, and the time is taken there, so tearing
// down is not counted. Prints the medians and their ratio, and the CPU time
// of each child's main thread. Target: within 2 x the floor. Run with
// SDL_VIDEODRIVER=offscreen where there is no display; the data set is the
// build tree's.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/game_bench_setup.h"
#include "game/app/program.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "tests/support/test_paths.h"

namespace {

constexpr int kRuns = 15;

// The line a child writes when its first frame is out; the parent's clock
// stops when it reads it.
constexpr char kShown[] = "shown\n";

// Milliseconds of CPU the calling thread has used. On a loaded machine the
// wall-clock figures stretch with the load; these much less.
double ThreadCpuMs() {
  rusage r{};
  getrusage(RUSAGE_THREAD, &r);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
  return ms(r.ru_utime) + ms(r.ru_stime);
}

// Also says how much CPU the main thread took to get there.
void SayShown() {
  std::printf("%s%.2f\n", kShown, ThreadCpuMs());
  std::fflush(stdout);
}

// The game's start-up, then main-loop frames until the opening has presented
// one (the loading screen before it does not count).
int RunGameToFirstFrame(const char* folder) {
  platform::selectBackend(platform::Backend::Real);
  platform::files::setRoot(folder);
  if (!StartUp()) return 1;
  const auto opening = std::chrono::steady_clock::now();
  const uint64_t before = platform::gfx::framesPresented();
  for (int i = 0; i < 10 && platform::gfx::framesPresented() == before; ++i) RunMainLoopFrame();
  const bool shown = platform::gfx::framesPresented() > before;
  if (shown) {
    platform::gfx::finish();
    SayShown();
  }
  const double openingMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opening).count();
  // Where the time went, for the parent to average.
  const StartUpTimes& t = startUpTimes;
  std::printf("%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", t.application, t.heapWait, t.device, t.inputAndSound,
              t.nowLoading, t.pictures, t.soundEffects, t.sprites, openingMs);
  std::fflush(stdout);
  ShutDown();
  return shown ? 0 : 1;
}

// Milliseconds from fork to the child's saying its frame is out; negative
// when it failed or never said so. What the child printed after that goes to
// `said`, its main thread's CPU milliseconds to `cpuMs`. The child is the
// program with the two arguments (null: none).
double TimeChild(const char* program, const char* mode, const char* folder, std::string& said, double& cpuMs) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(program, program, mode, folder, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string all;
  double ms = -1;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    all.append(buffer, static_cast<size_t>(n));
    if (ms < 0 && all.find(kShown) != std::string::npos)
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  close(out[0]);
  const size_t at = all.find(kShown);
  said = at == std::string::npos ? std::string() : all.substr(at + std::strlen(kShown));
  cpuMs = std::strtod(said.c_str(), nullptr);
  if (const size_t line = said.find('\n'); line != std::string::npos) said.erase(0, line + 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc == 3 && std::strcmp(argv[1], "game") == 0) return RunGameToFirstFrame(argv[2]);
  const std::string floor = (std::filesystem::path(argv[0]).parent_path() / "bare_window").string();
  if (!std::filesystem::exists(floor)) {
    std::fprintf(stderr, "FAILED, no figure: the floor program %s is missing\n", floor.c_str());
    return 1;
  }

  bench::TempFolder folder;
  std::filesystem::create_directory_symlink(std::filesystem::path(MORVETALNA_BUILD_DIR) / "data",
                                            folder.path() / "data");
  const std::string dir = folder.path().string();
  std::vector<double> game, bare, gameCpu, bareCpu;
  constexpr int kSteps = 9;
  std::vector<double> steps[kSteps];
  std::string said;
  for (int i = 0; i < kRuns; ++i) {
    double gCpu = 0, bCpu = 0;
    const double g = TimeChild(argv[0], "game", dir.c_str(), said, gCpu);
    double t[kSteps] = {};
    if (std::sscanf(said.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf", &t[0], &t[1], &t[2], &t[3], &t[4], &t[5],
                    &t[6], &t[7], &t[8]) == kSteps)
      for (int k = 0; k < kSteps; ++k) steps[k].push_back(t[k]);
    const double b = TimeChild(floor.c_str(), nullptr, nullptr, said, bCpu);
    if (g < 0 || b < 0) {
      std::fprintf(stderr, "FAILED, no figure: a run failed (game %.0f, floor %.0f)\n", g, b);
      return 1;
    }
    game.push_back(g);
    bare.push_back(b);
    gameCpu.push_back(gCpu);
    bareCpu.push_back(bCpu);
  }
  const double gameMs = Median(game), bareMs = Median(bare);
  std::printf("start-up to the first opening frame, median of %d runs each, taken in turn\n", kRuns);
  std::printf("  the game (opening frame): %.1f ms  %.2f x the floor\n", gameMs, gameMs / bareMs);
  std::printf("  bare GL 3.3 window, a program of its own (the floor): %.1f ms\n", bareMs);
  std::printf("  target: within 2 x the floor\n");
  const double gameCpuMs = Median(gameCpu), bareCpuMs = Median(bareCpu);
  std::printf("  main thread's CPU to get there: the game %.1f ms, the floor %.1f ms, %.2f x\n", gameCpuMs, bareCpuMs,
              gameCpuMs / bareCpuMs);
  const char* names[kSteps] = {"settings, archives, window",
                               "waiting for the heap",
                               "device and fonts",
                               "pad, keyboard, sound",
                               "\"Now Loading\"",
                               "base pictures",
                               "sound effects",
                               "sprite definitions",
                               "the first opening frame"};
  std::printf("  where the game's time goes (medians):\n");
  for (int k = 0; k < kSteps; ++k)
    if (!steps[k].empty()) std::printf("    %-28s %7.1f ms\n", names[k], Median(steps[k]));
  return 0;
}
