#pragma once
// The management record: the four archives and the play-wide achievements,
// and its file "_saveb.sav" (53 bytes in the save-file layout). The archive
// slots are stored in their own files, "save0.sav" to "save3.sav".
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/savedata/legacy_import.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_file.h"

constexpr int kRecordCount = 30;
// Achievement records (SAVE_MANAGER::records) named where more than one
// place sets them.
constexpr int kRecordEnding2 = 1;
constexpr int kRecordEnding6 = 5;
constexpr int kRecordAllPickups = 6;  // all 50 pickups taken
constexpr size_t kSaveManagerBodySize = 48;
constexpr size_t kSaveManagerFileSize = kSaveFileHeaderSize + kSaveManagerBodySize;
// Management files older than this get records 1, 5 and 6 rebuilt on load.
constexpr int32_t kRecordsVersion = 1101;

inline constexpr char kSaveManagerFileName[] = "_saveb.sav";
inline constexpr const char* kSaveSlotFileNames[kArchiveSlotCount] = {"save0.sav", "save1.sav", "save2.sav",
                                                                      "save3.sav"};

struct SAVE_MANAGER {
  int32_t version;
  int32_t lastArchive;   // 0-3
  uint64_t totalFrames;  // main-loop frames since the first start
  uint8_t records[kRecordCount];
  uint16_t retryCount;
  SAVE_DATA slots[kArchiveSlotCount];
  // Not stored: 1 for an archive deleted while its file could not be
  // removed. The file goes at the next WriteAllSaves instead, or the deleted
  // archive would come back at the next start.
  uint8_t removalPending[kArchiveSlotCount];
  // Not stored: 1 when the records of a management file older than
  // kRecordsVersion were rebuilt at start-up without a slot the run keeps
  // (SaveFileKept), which may grant some. The file is written with an older
  // version then, so that the start that can read that slot rebuilds them
  // over it.
  uint8_t recordsToRebuild;
  // Not stored: where an import of the legacy "save.sav" stands.
  LegacySaveImport legacyImport;

  bool operator==(const SAVE_MANAGER&) const = default;
};

extern SAVE_MANAGER SaveManager;

// Record k earned in the current game: set unless the game has records
// disabled (its byte 154). Records already set stay set.
void GrantRecord(int k);

// Header fields 0, every slot cleared.
void ClearSaveManager(SAVE_MANAGER& manager);

// The version packed is one below kRecordsVersion while recordsToRebuild.
void PackSaveManager(const SAVE_MANAGER& manager, std::span<uint8_t, kSaveManagerBodySize> body);
// The header only; lastArchive brought into 0-3.
void UnpackSaveManager(std::span<const uint8_t, kSaveManagerBodySize> body, SAVE_MANAGER& manager);
// Rebuilds records 1, 5 and 6 from the four slots for an older header. A
// slot whose game has records disabled grants none.
void MigrateSaveManager(SAVE_MANAGER& manager);

// The header from a whole "_saveb.sav" (migrated against the slots already
// in `manager`): kReadOk, or kReadDamaged with `manager` untouched.
int32_t DecodeSaveManagerFile(std::span<const uint8_t> file, SAVE_MANAGER& manager);

// What the writes of the save files came to.
struct SavesWritten {
  bool all = false;                    // every file written, or removed
  bool slots[kArchiveSlotCount] = {};  // slot i's game is in its file
  explicit operator bool() const { return all; }
};

// Each slot in use to its file, then the management file. Slots not in use
// leave their old files alone, except that a pending removal is tried again.
// A file this run keeps (SaveFileKept) is not written; the others are. Any
// file that could not be written or removed is reported (ReportFailedWrites)
// before returning.
SavesWritten WriteAllSaves(SAVE_MANAGER& manager);
// The same for the slots in `slotMask` (bit i: slot i) only; the management
// file is always written.
SavesWritten WriteSaves(SAVE_MANAGER& manager, unsigned slotMask);

// Removes "save<slot>.sav" of an archive just deleted (a file that is not
// there counts as removed, and one this run keeps, SaveFileKept, is left as
// it is). False when the old file stays; the removal is then pending.
bool RemoveArchiveFile(SAVE_MANAGER& manager, int slot);

// Reads the four slots and the management file. The status word: slot i's
// result (as ReadSaveFile's) in bits 16 + 4i to 19 + 4i, the management
// file's in bits 0-15.
uint32_t ReadAllSaves(SAVE_MANAGER& manager);

constexpr int32_t SaveStatusOfManager(uint32_t status) { return static_cast<int32_t>(status & 0xFFFF); }
constexpr int32_t SaveStatusOfSlot(uint32_t status, int slot) {
  return static_cast<int32_t>((status >> (16 + 4 * slot)) & 0xF);
}
// True when none of the five files is there to read (each missing or
// damaged): a file that cannot be opened or is too long may hold a game.
constexpr bool NoSaveFileHeld(uint32_t status) {
  auto held = [](int32_t result) { return result == kReadOk || KeptResult(result); };
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    if (held(SaveStatusOfSlot(status, i))) return false;
  }
  return !held(SaveStatusOfManager(status));
}
