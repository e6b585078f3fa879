// `morvetalna-data check` and `dump` on a file of each kind the tool knows:
// the first byte of the input picks the name (and so the reader), the rest
// is the file.
#include <cstdint>
#include <span>
#include <string>

#include "tools/makedata/inspect.h"

namespace {

constexpr const char* kNames[] = {"data/pic/x.png", "data/pic/x.spd", "data/story_e/x.sty", "data/map/l3.lbd",
                                  "data/se/x.wav",  "data/bgm/x.ogg", "data/map/100.maq",   "save0.sav",
                                  "_saveb.sav",     "_config.sav",    "unknown.bin",        "data/story/plain"};

}  // namespace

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
