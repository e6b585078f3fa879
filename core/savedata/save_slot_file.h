#pragma once
// Archive files "save%d.sav": one SAVE_DATA in the save-file layout, 551
// bytes, file byte = record byte + 5 for bytes 0-493.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/savedata/packed_fields.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_file.h"

constexpr size_t kSaveSlotBodySize = 546;
constexpr size_t kSaveSlotFileSize = kSaveFileHeaderSize + kSaveSlotBodySize;
// Records older than this get their story bits rebuilt on load.
constexpr int32_t kStoryBitsVersion = 1100;

void PackSaveData(const SAVE_DATA& data, std::span<uint8_t, kSaveSlotBodySize> body);
// Plain unpacking: no migration, no range checks.
void UnpackSaveData(std::span<const uint8_t, kSaveSlotBodySize> body, SAVE_DATA& data);

// The runs of fields the archive file shares with the legacy archive block:
// inUse to archiveName, and selectedItem to observerChapter.
void UnpackFlagFields(PackedReader& r, SAVE_DATA& data);
void UnpackPlayFields(PackedReader& r, SAVE_DATA& data);

// Rebuilds byte 93 from progress for records from before the story bits.
void MigrateSaveData(SAVE_DATA& data);

// A whole file for `data` under `seed`; `endState` gets the generator state
// after the scrambling.
std::array<uint8_t, kSaveSlotFileSize> EncodeSaveSlotFile(const SAVE_DATA& data, int32_t seed,
                                                          uint32_t* endState = nullptr);
// kReadOk with `data` filled (migrated, sanitised) or kReadDamaged with
// `data` untouched.
int32_t DecodeSaveSlotFile(std::span<const uint8_t> file, SAVE_DATA& data);

// The slot as a file of that name (failures returned, not reported).
platform::files::WriteResult WriteSaveSlot(const SAVE_DATA& slot, std::string_view fileName);
// As ReadSaveFile (kReadOk, kReadMissing, kReadDamaged, kReadUnopenable or
// kReadTooLong); the slot changes only on kReadOk.
int32_t ReadSaveSlot(SAVE_DATA& slot, std::string_view fileName);
