/*
 * Decodes the input as a save slot file into a slot cleared for each input.
 */
#include <cstdint>
#include <span>

#include "core/savedata/save_slot_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SAVE_DATA slot;
  ClearSaveData(slot);
  DecodeSaveSlotFile(std::span(data, size), slot);
  return 0;
}
