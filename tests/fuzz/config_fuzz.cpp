#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "core/savedata/config_data.h"

// Both settings readers: the input as "_config.sav", and as a legacy
// "config.sav" read into its zero-filled buffer. The result then goes through
// the key assignment, which indexes the engine's tables with it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CONFIG_DATA config{};
  ResetConfig(config);
  if (DecodeConfigFile(std::span(data, size), config) == kReadOk) ApplyKeyConfig(config);
  std::array<uint8_t, kLegacyConfigFileSize> legacy{};
  std::copy_n(data, std::min(size, legacy.size()), legacy.begin());
  ResetConfig(config);
  if (ConvertLegacyConfig(legacy, config)) ApplyKeyConfig(config);
  return 0;
}
