// The headless runner's key script.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/sim/key_script.h"

// Hands the raw bytes to the parser as characters. Its result is ignored: a rejected script is no
// failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::vector<int>> frames;
  std::string error;
  sim::ParseKeyScript(std::span(reinterpret_cast<const char*>(data), size), frames, error);
  return 0;
}
