#include <algorithm>
#include <array>
#include <cstdint>

#include "core/savedata/legacy_save_file.h"

// The input as a legacy "save.sav", read into its zero-filled buffer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::array<uint8_t, kLegacySaveFileSize> file;
  static SAVE_MANAGER manager;
  file.fill(0);
  std::copy_n(data, std::min(size, file.size()), file.begin());
  ClearSaveManager(manager);
  ConvertLegacySaves(file, manager);
  return 0;
}
