// A hostile map for a room of the game, played: the room's own map from the
// build tree's data set with bytes of its body changed, entered in a new
// game and run for 40 frames through the real main loop, objects, rooms,
// bosses and all, with keys held.
//
// Input: byte 0 picks the room (its index in ROOM_TABLE), bytes 1 and 2 the
// tile the player resumes on, byte 3 seeds the keys; then groups of three
// bytes, each an offset (low byte first, wrapped into the body) and the value
// written there: a cell's byte at 64 + 4 * (row * columns + column) + (0 back
// chip, 1 front chip, 2 chip type, 3 object code), or the header's sizes and
// chip set. The seeds are every room of the game on a tile over a floor, its
// map unchanged, so the fuzzer starts from maps the rooms were made for, and
// map_* seeds that patch the cells around the player, a door's cells and
// the header; two of them end in the game's error scene.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "core/map/map_data.h"
#include "core/map/map_file.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/session_globals.h"
#include "game/app/direct_entry.h"
#include "game/app/program.h"
#include "game/app/scenes.h"
#include "platform/input.h"
#include "platform/window.h"
#include "rooms/room_registry.h"
#include "tests/fuzz/fuzz_platform.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPlayFrames = 40;
// The entry: the entering frame, then the float-in until control returns.
constexpr int kEntryFrames = 1 + 46;
// Keys the random choice takes from: arrows, ATTACK (Z), JUMP (X), DASH (C),
// ITEM (A), ITEMCHANGE (S), WEAPONCHANGE (D).
constexpr int kKeys[] = {0xCB, 0xC8, 0xCD, 0xD0, 0x2C, 0x2D, 0x2E, 0x1E, 0x1F, 0x20};

const fs::path kDataSet = fs::path(MORVETALNA_BUILD_DIR) / "data";

fs::path MapPath(int room) { return platform::files::root() / "data/map" / (std::to_string(room) + ".maq"); }

// The build tree's data set, linked file by file into the private folder,
// so that one room's map can be swapped for the input's.
void LinkDataSet() {
  const fs::path target = platform::files::root() / "data";
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(kDataSet)) {
    const fs::path to = target / fs::relative(e.path(), kDataSet);
    std::error_code ec;
    if (e.is_directory()) {
      fs::create_directories(to, ec);
    } else if (e.path().filename() != ".stamp") {
      fs::create_directories(to.parent_path(), ec);
      fs::create_symlink(e.path(), to, ec);
    }
  }
}

void PutMap(int room, std::span<const uint8_t> file) {
  std::error_code ec;
  fs::remove(MapPath(room), ec);
  std::ofstream out(MapPath(room), std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

void RestoreMap(int room) {
  std::error_code ec;
  fs::remove(MapPath(room), ec);
  fs::create_symlink(kDataSet / "map" / (std::to_string(room) + ".maq"), MapPath(room), ec);
}

bool running = false;

bool Start() {
  platform::gfx::headless::setRecording(false);
  running = StartUp();
  return running;
}

// One main-loop frame with these keys; false once the program has quit.
bool Frame(uint32_t& keys) {
  keys = keys * 1103515245u + 12345u;
  platform::input::releaseAll();
  for (size_t k = 0; k < std::size(kKeys); ++k)
    if ((keys >> (8 + k)) & 1) platform::input::setKey(kKeys[k], true);
  int32_t exitCode = 0;
  for (;;) {
    const LoopTurn turn = RunLoopTurn(exitCode);
    if (turn == LoopTurn::Frame) return true;
    if (turn == LoopTurn::Quit) return false;
  }
}

}  // namespace

// The program's start-up (the pictures decoded, the sounds made, the fonts
// loaded: seconds in the fuzz build) is a cost of the run, not of an input:
// paid here, so that the fuzzer's time limit judges only the room played.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::UseHeadlessBackends();
  LinkDataSet();
  Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  // Only after a quit ended the last one.
  if (!running && !Start()) return 0;

  const int room = ROOM_TABLE[data[0] % ROOM_TABLE.size()].id;
  std::ifstream in(kDataSet / "map" / (std::to_string(room) + ".maq"), std::ios::binary);
  std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  if (file.size() <= kMapKeySize) return 0;
  // The body is written plain: with a key of zeros the scramble changes nothing.
  std::vector<uint8_t> body(kMapBodyLimit);
  int32_t length = 0;
  if (UnscrambleMapFile(file, body, length) != MapFileStatus::kOk) return 0;
  body.resize(static_cast<size_t>(length));
  for (size_t at = 4; at + 3 <= size; at += 3)
    body[(data[at] | size_t{data[at + 1]} << 8) % body.size()] = data[at + 2];
  std::vector<uint8_t> hostile(kMapKeySize, 0);
  hostile.insert(hostile.end(), body.begin(), body.end());
  PutMap(room, hostile);

  EnterNewGameDirectly(room, data[1] % 128, data[2] % 128);
  // No opening talk of the first room.
  SaveManager.slots[0].byte(kSaveByteStoryShownBits) |= kStoryShownRoom100;
  SaveData.byte(kSaveByteStoryShownBits) |= kStoryShownRoom100;
  uint32_t keys = data[3];
  for (int frame = 0; frame < kEntryFrames + kPlayFrames && running && !errorSceneShown; ++frame) running = Frame(keys);
  RestoreMap(room);
  if (errorSceneShown || errorFlag != 0 || sceneId == kSceneErrorBox) {
    // The map or the room could not be loaded, or an object found no sprite:
    // the game showed its error box (or would have, had the input gone on)
    // and would then quit.
    // The window, the device and what start-up loaded are intact, and the
    // next input's entry clears the world and reloads the room's pictures, so
    // only the error's own marks are cleared; a restart would cost the next
    // input ten times its play.
    errorSceneShown = false;
    errorFlag = 0;
    platform::window::clearRecorded();
  }
  // A quit ended the program: a fresh one for the next.
  if (!running) ShutDown();
  return 0;
}
