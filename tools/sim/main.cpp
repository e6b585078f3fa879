// morvetalna-sim: the program's own main loop on the headless backends, for
// a given number of frames, in a working folder; prints where the game ended
// up and the files it wrote. See docs/sim.md.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/savedata/save_data.h"
#include "core/world/room_change.h"
#include "game/app/direct_entry.h"
#include "game/app/program.h"
#include "game/app/scenes.h"
#include "platform/backend.h"
#include "platform/crt_random.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/window.h"
#include "player/my_status.h"
#include "tests/support/object_probe.h"
#include "tools/sim/journey.h"
#include "tools/sim/key_script.h"
#include "tools/sim/talk_log.h"
#include "tools/sim/trace.h"

namespace {

namespace fs = std::filesystem;

// A journey step that could not be taken (the exit codes before it are the
// program's own, and 2 for bad arguments).
constexpr int32_t kExitJourneyFailed = 5;

// What the command line asks for, with the defaults of a plain run. An empty path means the option
// was not given. A journey excludes both a script and a directly entered new game; ParseOptions
// enforces that.
struct Options {
  fs::path dir = ".";
  fs::path data;
  int frames = -1;  // -1: 600, or no limit for a journey
  fs::path script;
  fs::path journey;
  fs::path trace;
  bool seeded = false;
  uint32_t seed = 0;
  bool newGame = false;
  bool objects = false;
  int32_t room = 100;
  double tileX = 25, tileY = 36;
};

// Accepts 25 and 25.5 (doubled: 50 and 51, both whole) but not 25.25 (doubled: 50.5). The text
// must be a number to its last character. `tile` is overwritten even when the answer is false, so
// use it after true alone.
bool ParseTile(const char* text, double& tile) {
  char* end = nullptr;
  tile = std::strtod(text, &end);
  // Whole and half tiles, as doors and warps name them.
  return end != text && *end == '\0' && std::isfinite(tile) && std::fabs(tile) < 1e6 &&
         tile * 2 == std::floor(tile * 2);
}

int usage() {
  std::fprintf(stderr,
               "usage: morvetalna-sim [--dir DIR] [--data PATH] [--frames N] [--script FILE] [--seed N]\n"
               "                      [--trace FILE] [--new-game] [--room ID --tile X Y] [--objects]\n"
               "       morvetalna-sim --journey FILE [--dir DIR] [--data PATH] [--frames N] [--seed N]\n"
               "                      [--trace FILE] [--objects]\n");
  return 2;
}

bool ReadText(const fs::path& path, std::vector<char>& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool ReadScript(const fs::path& path, std::vector<std::vector<int>>& frames) {
  std::vector<char> text;
  if (!ReadText(path, text)) return false;
  std::string error;
  if (sim::ParseKeyScript(text, frames, error)) return true;
  std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
  return false;
}

bool ReadJourney(const fs::path& path, sim::Journey& journey) {
  std::vector<char> text;
  if (!ReadText(path, text)) return false;
  std::string error;
  if (sim::ParseJourney(text, journey, error)) return true;
  std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
  return false;
}

// The main loop as the program runs it, a frame at a time: the keys of the
// frame held, talks answered for a journey, a trace line after each frame.
void PlaceArrival(double tileX, double tileY) {
  // A tile is 40 units wide. Tile 25, 36 gives x = 25 * 40 + 20 = 1020 and y = 36 * 40 + 6 = 1446;
  // half a tile more in x gives 1040.
  ROOM_CHANGE.x = static_cast<float>(tileX * 40 + 20);
  ROOM_CHANGE.y = static_cast<float>(tileY * 40 + 6);
}

// Runs the program one frame per call, for the journey runner through JourneyHost and for main's
// own loop directly. start comes first, then frame until it returns false or the caller has
// enough. The scene, the room change and the input it touches are global state of the program, so
// two runners would share them.
class Runner : public sim::JourneyHost {
 public:
  Runner(std::FILE* trace, int maxFrames, bool answerTalks, const Options& o)
      : trace_(trace), maxFrames_(maxFrames), seeded_(o.seeded), seed_(o.seed) {
    talks_.setAutoClose(answerTalks);
  }

  bool start() override {
    started_ = StartUp();
    // Seeding comes after StartUp, so the random sequence from here on depends on the given seed
    // and not on what start-up did with the generator.
    if (started_ && seeded_) platform::crtSrand(seed_);
    return started_;
  }

  bool frame(std::span<const int> keys) override {
    // A negative limit means none. Once quit_ is set or the limit is reached, this returns before
    // touching the input or the program, so further calls do nothing.
    if (quit_ || (maxFrames_ >= 0 && framesRun_ >= maxFrames_)) return false;
    // Keys are set afresh for each frame: one held in two successive frames must be in both lists,
    // and one missing from the list is up.
    platform::input::releaseAll();
    for (int dik : keys) platform::input::setKey(dik, true);
    talks_.beforeFrame();
    // One frame may take several loop turns. Turns that report neither Quit nor Frame are repeated
    // with the same keys held, and the frame is counted once.
    for (;;) {
      // Read before the turn because RunLoopTurn can change the scene, and the test below needs to
      // see the step from one scene to the next.
      const int32_t sceneBefore = sceneId;
      const LoopTurn turn = RunLoopTurn(exitCode_);
      // The entry has just asked for the first room: he lands where a door or
      // warp to this tile would put him, half tiles included.
      if (arrival_ && sceneBefore == kSceneEnterGame && sceneId == kSceneGameFrame && ROOM_CHANGE.timer == -1)
        PlaceArrival(arrivalX_, arrivalY_);
      if (turn == LoopTurn::Quit) {
        quit_ = true;
        // A frame cut short by quitting is not counted or traced, and talks_.afterFrame is skipped
        // for it.
        return false;
      }
      if (turn == LoopTurn::Frame) break;
    }
    talks_.afterFrame();
    // Counted before the trace line is written, so the first line is for frame 1.
    ++framesRun_;
    if (trace_) std::fprintf(trace_, "%s\n", sim::TraceLine(framesRun_).c_str());
    return true;
  }

  // The new game entered directly lands on this tile.
  void arriveAt(double tileX, double tileY) {
    arrival_ = true;
    arrivalX_ = tileX;
    arrivalY_ = tileY;
  }
  bool started() const { return started_; }
  bool quit() const { return quit_; }
  int framesRun() const { return framesRun_; }
  int32_t& exitCode() { return exitCode_; }

 private:
  // Null when no trace is wanted. main opens and closes the file; the runner just writes to it.
  std::FILE* trace_;
  int maxFrames_;
  bool seeded_;
  uint32_t seed_;
  sim::TalkLog talks_;
  bool started_ = false;
  bool quit_ = false;
  int framesRun_ = 0;
  int32_t exitCode_ = 0;
  bool arrival_ = false;
  double arrivalX_ = 0, arrivalY_ = 0;
};

using FileStamps = std::map<std::string, std::pair<uintmax_t, fs::file_time_type>>;

// Every file of the folder outside its data folder (in any case), with its size and time. Links are
// not followed (a link to itself or a loop of them is no file), and what
// cannot be read is left out, as the game leaves it alone.
FileStamps Snapshot(const fs::path& dir) {
  // Keys are paths relative to `dir` with forward slashes, so two snapshots of the same folder can
  // be compared name by name.
  FileStamps stamps;
  const std::optional<fs::path> data = platform::files::findInFolder(dir, "data");
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path relative = it->path().lexically_relative(dir);
    if (data && it->path() == *data) {
      // Without this the walk would go on into the data folder after skipping its own entry.
      it.disable_recursion_pending();
      continue;
    }
    // Kept apart from `ec`, which ends the walk: a file whose status can't be read is skipped and
    // the rest are still visited.
    std::error_code statError;
    const fs::file_status status = it->symlink_status(statError);
    if (statError || !fs::is_regular_file(status)) continue;
    const uintmax_t size = it->file_size(statError);
    const fs::file_time_type time = statError ? fs::file_time_type{} : it->last_write_time(statError);
    if (!statError) stamps[relative.generic_string()] = {size, time};
  }
  return stamps;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the current one and moves `i` onto it. With nothing left it returns
    // false, the option's branch is not taken, and the chain ends in the final else, which rejects
    // the command line.
    auto next = [&](const char*& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (arg == "--dir" && next(v)) {
      o.dir = v;
    } else if (arg == "--data" && next(v)) {
      o.data = v;
    } else if (arg == "--frames" && next(v)) {
      o.frames = std::atoi(v);
    } else if (arg == "--script" && next(v)) {
      o.script = v;
    } else if (arg == "--journey" && next(v)) {
      o.journey = v;
    } else if (arg == "--trace" && next(v)) {
      o.trace = v;
    } else if (arg == "--seed" && next(v)) {
      o.seeded = true;
      // Base 0 lets the seed be written in hex too: "0x10" is 16.
      o.seed = static_cast<uint32_t>(std::strtoul(v, nullptr, 0));
    } else if (arg == "--new-game") {
      o.newGame = true;
    } else if (arg == "--objects") {
      o.objects = true;
    } else if (arg == "--room" && next(v)) {
      // Naming a room or a tile implies --new-game; whichever of the two is left out keeps its
      // default.
      o.newGame = true;
      o.room = std::atoi(v);
    } else if (arg == "--tile" && i + 2 < argc) {
      o.newGame = true;
      // Evaluated left to right, so X is taken before Y.
      if (!ParseTile(argv[++i], o.tileX) || !ParseTile(argv[++i], o.tileY)) return false;
    } else {
      return false;
    }
  }
  if (!o.journey.empty() && (!o.script.empty() || o.newGame)) return false;
  return o.frames >= -1;
}

}  // namespace

// Reads the inputs, prepares the folder, runs the program and then reports. The script or journey
// is parsed before the folder is touched, so a mistake in it leaves nothing behind. Reports go to
// stdout, and errors in the arguments or files to stderr.
int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return usage();
  std::vector<std::vector<int>> script;
  if (!o.script.empty() && !ReadScript(o.script, script)) return 2;
  sim::Journey journey;
  if (!o.journey.empty() && !ReadJourney(o.journey, journey)) return 2;
  if (o.frames < 0 && o.journey.empty()) o.frames = 600;

  std::error_code ec;
  fs::create_directories(o.dir, ec);
  // A data folder of the run's own, in whatever case, is the one it plays.
  if (!o.data.empty() && !platform::files::findInFolder(o.dir, "data"))
    fs::create_directory_symlink(fs::absolute(o.data), o.dir / "data", ec);
  if (ec) {
    std::fprintf(stderr, "cannot prepare %s: %s\n", o.dir.c_str(), ec.message().c_str());
    return 2;
  }

  // The backend and the file root have to be set before the runner calls StartUp.
  platform::selectBackend(platform::Backend::Headless);
  platform::gfx::headless::setRecording(false);
  platform::files::setRoot(fs::absolute(o.dir));
  // Taken before the trace file is opened, so a new trace inside the folder is itself listed as
  // written.
  const FileStamps before = Snapshot(o.dir);

  std::FILE* trace = nullptr;
  if (!o.trace.empty() && (trace = std::fopen(o.trace.c_str(), "w")) == nullptr) {
    std::fprintf(stderr, "%s: cannot be written\n", o.trace.c_str());
    return 2;
  }

  Runner runner(trace, o.frames, !o.journey.empty(), o);
  bool journeyFailed = false;
  if (!o.journey.empty()) {
    sim::JourneyRunner journeyRunner(runner);
    // Set before run, which reports its steps through it.
    journeyRunner.onStepDone = [](const sim::JourneyStep& step, int frames) {
      std::printf("line %d %s: frame %d room %d\n", step.line, step.text().c_str(), frames, SaveData.roomId);
    };
    journeyFailed = !journeyRunner.run(journey);
    for (const sim::FightReport& f : journeyRunner.fights())
      std::printf("fight %s in room %d: %d frames, %d blows landed, %d damage taken%s\n", f.className.c_str(), f.room,
                  f.frames, f.blows, f.damage, f.keptLife ? " (LIFE held from its waking)" : "");
    // If start-up failed, the message further down says so instead.
    if (journeyFailed && runner.started()) std::printf("journey failed: %s\n", journeyRunner.error().c_str());
  } else if (runner.start()) {
    if (o.newGame) {
      // The direct entry takes whole tiles, so 25.5 goes in as 25; arriveAt keeps the exact value,
      // and the runner applies it when the room change is set up.
      EnterNewGameDirectly(o.room, static_cast<int32_t>(std::floor(o.tileX)),
                           static_cast<int32_t>(std::floor(o.tileY)));
      runner.arriveAt(o.tileX, o.tileY);
    }
    // The quit test is needed because a frame that quits does not raise framesRun, so the count
    // alone would never end the loop.
    while (runner.framesRun() < o.frames && !runner.quit()) {
      const size_t f = static_cast<size_t>(runner.framesRun());
      // Past the end of the script no keys are held: with 100 lines and 600 frames, the last 500
      // run without input.
      runner.frame(f < script.size() ? std::span<const int>(script[f]) : std::span<const int>());
    }
  }
  int32_t exitCode = runner.exitCode();
  // The final state is printed before ShutDown, while the game is still up.
  if (runner.started()) {
    std::printf("frames %d%s\n", runner.framesRun(), runner.quit() ? " (quit)" : "");
    std::printf("scene %d\nroom %d\n", sceneId, SaveData.roomId);
    std::printf("player %.2f %.2f\nlife %d\n", gamePlayer.x, gamePlayer.y, gamePlayer.life);
    if (o.objects)
      for (const auto& [name, count] : test::CountObjectsByClass()) std::printf("object %s %d\n", name.c_str(), count);
    exitCode = ExitCodeAfterShutDown(exitCode, ShutDown());
    // A non-zero code from the program itself wins over the journey's.
    if (journeyFailed && exitCode == 0) exitCode = kExitJourneyFailed;
  } else {
    std::printf("start-up failed\n");
    exitCode = kExitStartUpFailed;
  }
  // fclose writes out what is still buffered, so a full disk may show up here first. It changes
  // the exit code only if that was 0.
  if (trace && std::fclose(trace) != 0) {
    std::fprintf(stderr, "%s: cannot be written\n", o.trace.c_str());
    if (exitCode == 0) exitCode = 2;
  }

  // Printed after a failed start-up as well, when a box may hold the reason.
  for (const auto& box : platform::window::recordedBoxes())
    std::printf("box \"%s\": %s\n", box.title.c_str(), box.text.c_str());
  // Taken after ShutDown and after the trace is closed, so that what they write is included.
  const FileStamps after = Snapshot(o.dir);
  for (const auto& [name, stamp] : after) {
    const auto it = before.find(name);
    // New files and those whose size or time changed are listed. Deleted files are not, as the
    // loop goes over `after`.
    if (it == before.end() || it->second != stamp) std::printf("wrote %s\n", name.c_str());
  }
  return exitCode;
}
