// `morvetalna-data check` and `dump` on a file of each kind the tool knows:
// the first byte of the input picks the name (and so the reader), the rest
// is the file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/makedata/inspect.h"
#include "tools/makedata/room_map_file.h"

namespace {

constexpr const char* kRoomMap = "data/map/100.maq";
constexpr const char* kNames[] = {
    "data/pic/x.png", "data/pic/x.spd", "data/story_e/x.sty", "data/map/l3.lbd", "data/se/x.wav", "data/bgm/x.ogg",
    kRoomMap,         "save0.sav",      "_saveb.sav",         "_config.sav",     "unknown.bin",   "data/story/plain"};

}  // namespace

// A room map is held to the ways into its room, surveyed once per folder and
// run by building every room that may lead there in each state it tries: a
// cost of the run (a second or two in the fuzz build, more on a busy
// machine), not of an input. Paid here, before the first input, so that the
// fuzzer's time limit judges only what an input itself costs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const makedata::RoomMap empty{1, 1, 0, std::vector<makedata::RoomCell>(1)};
  std::string text;
  makedata::CheckFile(kRoomMap, makedata::CompileRoomMap(100, empty), text);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string name = kNames[data[0] % std::size(kNames)];
  const std::span file(data + 1, size - 1);
  std::string text;
  makedata::CheckFile(name, file, text);
  text.clear();
  makedata::DumpFile(name, file, text);
  return 0;
}
