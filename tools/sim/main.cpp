// morvetalna-sim: the program's own main loop on the headless backends, for
// a given number of frames, in a working folder; prints where the game ended
// up and the files it wrote. See docs/sim.md.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/savedata/save_data.h"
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

namespace {

namespace fs = std::filesystem;

struct Options {
  fs::path dir = ".";
  fs::path data;
  int frames = 600;
  fs::path script;
  bool seeded = false;
  uint32_t seed = 0;
  bool newGame = false;
  bool objects = false;
  int32_t room = 100, tileX = 25, tileY = 36;
};

// Buttons by their names in the default key assignment.
struct ButtonKey {
  const char* name;
  int dik;
};
constexpr ButtonKey kButtonKeys[] = {
    {"LEFT", 0xCB}, {"UP", 0xC8},   {"RIGHT", 0xCD},      {"DOWN", 0xD0},         {"ATTACK", 0x2C}, {"JUMP", 0x2D},
    {"DASH", 0x2E}, {"ITEM", 0x2F}, {"ITEMCHANGE", 0x1F}, {"WEAPONCHANGE", 0x1E}, {"PAUSE", 0x39},  {"ESC", 0x01},
};

int usage() {
  std::fprintf(stderr,
               "usage: morvetalna-sim [--dir DIR] [--data PATH] [--frames N] [--script FILE] [--seed N]\n"
               "                      [--new-game] [--room ID --tile X Y] [--objects]\n");
  return 2;
}

// A button name, a key name ("Z", "SPACE") or a DIK code ("0x2C"); 0 when unknown.
int KeyOf(const std::string& word) {
  for (const ButtonKey& b : kButtonKeys)
    if (word == b.name) return b.dik;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
    return static_cast<int>(std::strtol(word.c_str(), nullptr, 16)) & 0xFF;
  for (int dik = 1; dik < platform::input::kKeyCount; ++dik) {
    const char* name = platform::input::dikName(dik);
    if (name != nullptr && word == name) return dik;
  }
  return 0;
}

bool ReadScript(const fs::path& path, std::vector<std::vector<int>>& frames) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<int> keys;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      const int dik = KeyOf(word);
      if (dik == 0) {
        std::fprintf(stderr, "%s:%zu: unknown key %s\n", path.c_str(), frames.size() + 1, word.c_str());
        return false;
      }
      keys.push_back(dik);
    }
    frames.push_back(std::move(keys));
  }
  return true;
}

using FileStamps = std::map<std::string, std::pair<uintmax_t, fs::file_time_type>>;

// Every file of the folder outside data/, with its size and time.
FileStamps Snapshot(const fs::path& dir) {
  FileStamps stamps;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path relative = fs::relative(it->path(), dir);
    if (relative.begin() != relative.end() && *relative.begin() == "data") {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) stamps[relative.generic_string()] = {it->file_size(), it->last_write_time()};
  }
  return stamps;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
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
    } else if (arg == "--seed" && next(v)) {
      o.seeded = true;
      o.seed = static_cast<uint32_t>(std::strtoul(v, nullptr, 0));
    } else if (arg == "--new-game") {
      o.newGame = true;
    } else if (arg == "--objects") {
      o.objects = true;
    } else if (arg == "--room" && next(v)) {
      o.newGame = true;
      o.room = std::atoi(v);
    } else if (arg == "--tile" && i + 2 < argc) {
      o.newGame = true;
      o.tileX = std::atoi(argv[++i]);
      o.tileY = std::atoi(argv[++i]);
    } else {
      return false;
    }
  }
  return o.frames >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return usage();
  std::vector<std::vector<int>> script;
  if (!o.script.empty() && !ReadScript(o.script, script)) return 2;

  std::error_code ec;
  fs::create_directories(o.dir, ec);
  if (!o.data.empty() && !fs::exists(o.dir / "data"))
    fs::create_directory_symlink(fs::absolute(o.data), o.dir / "data", ec);
  if (ec) {
    std::fprintf(stderr, "cannot prepare %s: %s\n", o.dir.c_str(), ec.message().c_str());
    return 2;
  }

  platform::selectBackend(platform::Backend::Headless);
  platform::gfx::headless::setRecording(false);
  platform::files::setRoot(fs::absolute(o.dir));
  const FileStamps before = Snapshot(o.dir);

  int framesRun = 0;
  bool quit = false;
  if (StartUp()) {
    if (o.seeded) platform::crtSrand(o.seed);
    if (o.newGame) EnterNewGameDirectly(o.room, o.tileX, o.tileY);
    int32_t exitCode = 0;
    while (framesRun < o.frames && !quit) {
      platform::input::releaseAll();
      if (static_cast<size_t>(framesRun) < script.size())
        for (int dik : script[static_cast<size_t>(framesRun)]) platform::input::setKey(dik, true);
      const LoopTurn turn = RunLoopTurn(exitCode);
      if (turn == LoopTurn::Frame) ++framesRun;
      quit = turn == LoopTurn::Quit;
    }
    std::printf("frames %d%s\n", framesRun, quit ? " (quit)" : "");
    std::printf("scene %d\nroom %d\n", sceneId, SaveData.roomId);
    std::printf("player %.2f %.2f\nlife %d\n", gamePlayer.x, gamePlayer.y, gamePlayer.life);
    if (o.objects)
      for (const auto& [name, count] : test::CountObjectsByClass()) std::printf("object %s %d\n", name.c_str(), count);
    ShutDown();
  } else {
    std::printf("start-up failed\n");
  }

  for (const auto& box : platform::window::recordedBoxes())
    std::printf("box \"%s\": %s\n", box.title.c_str(), box.text.c_str());
  const FileStamps after = Snapshot(o.dir);
  for (const auto& [name, stamp] : after) {
    const auto it = before.find(name);
    if (it == before.end() || it->second != stamp) std::printf("wrote %s\n", name.c_str());
  }
  return 0;
}
