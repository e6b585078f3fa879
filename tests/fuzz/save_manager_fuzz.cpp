/*
 * Decodes the input as a save manager file into one static manager, cleared before each input.
 */
#include <cstdint>
#include <span>

#include "core/savedata/save_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SAVE_MANAGER manager;
  ClearSaveManager(manager);
  DecodeSaveManagerFile(std::span(data, size), manager);
  return 0;
}
