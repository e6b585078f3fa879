// The Life-board pattern ("data/map/l3.lbd"): the bytes as a file read
// through the game's 512-byte buffer, and the whole input handed to the
// reader directly, which must keep to the same first 512 bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "guardians/life/life_board.h"
#include "tests/fuzz/fuzz_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::UseHeadlessBackends();
  const std::span<const uint8_t> bytes(data, size);
  fuzz::PutFile(kLifePatternPath, bytes);
  LifeCellFlags fromFile;
  if (!ReadLifePatternFile(kLifePatternPath, fromFile)) std::abort();
  LifeCellFlags direct;
  ReadLifePattern(bytes, direct);
  if (fromFile != direct) std::abort();
  for (uint8_t a : direct)
    if (a > 1) std::abort();
  return 0;
}
