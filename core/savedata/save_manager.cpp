/*
 * Moves the management record and the archive slots between memory and their files, and keeps the
 * play-wide achievement records. Loading reads the slots first, because rebuilding the records of
 * an older management file looks at the games in them. Saving passes the legacy import's check,
 * then writes or removes slot files, then writes the management file, and reports all failures
 * together. Flags that are not stored carry unfinished work, a pending removal or records still to
 * rebuild, over to a later save.
 */
#include "core/savedata/save_manager.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "core/savedata/packed_fields.h"
#include "core/savedata/save_slot_file.h"
#include "platform/files.h"

SAVE_MANAGER SaveManager = [] {
  SAVE_MANAGER m;
  ClearSaveManager(m);
  return m;
}();

void ClearSaveManager(SAVE_MANAGER& m) {
  m.version = 0;
  m.lastArchive = 0;
  m.totalFrames = 0;
  std::fill(std::begin(m.records), std::end(m.records), uint8_t{0});
  m.retryCount = 0;
  for (SAVE_DATA& slot : m.slots) ClearSaveData(slot);
  std::fill(std::begin(m.removalPending), std::end(m.removalPending), uint8_t{0});
  m.recordsToRebuild = 0;
  m.legacyImport = {};
}

void GrantRecord(int k) {
  assert(k >= 0 && k < kRecordCount);
  // The range is tested again because assert vanishes in builds with NDEBUG.
  if (k < 0 || k >= kRecordCount || SaveData.byte(kSaveByteRecordsDisabled) != 0) return;
  SaveManager.records[k] = 1;
}

void PackSaveManager(const SAVE_MANAGER& m, std::span<uint8_t, kSaveManagerBodySize> body) {
  PackedWriter w(body);
  // Packing 1100 instead of the real version keeps the file below kRecordsVersion, so the next
  // load runs MigrateSaveManager again.
  w.i32(m.recordsToRebuild != 0 ? kRecordsVersion - 1 : m.version);
  w.i32(m.lastArchive);
  w.u64(m.totalFrames);
  w.bytes(m.records);
  w.u16(m.retryCount);
}

void UnpackSaveManager(std::span<const uint8_t, kSaveManagerBodySize> body, SAVE_MANAGER& m) {
  PackedReader r(body);
  m.version = r.i32();
  m.lastArchive = r.i32();
  m.totalFrames = r.u64();
  r.bytes(m.records);
  m.retryCount = r.u16();
  if (m.lastArchive < 0 || m.lastArchive >= kArchiveSlotCount) m.lastArchive = 0;
}

// The slots must be loaded before this runs. It sets records and clears none, so running it again
// on the same data changes nothing.
void MigrateSaveManager(SAVE_MANAGER& m) {
  if (m.version >= kRecordsVersion) return;
  for (const SAVE_DATA& slot : m.slots) {
    // Such a game (one begun with the game cleared) earns nothing.
    if (slot.byte(kSaveByteRecordsDisabled) != 0) continue;
    if (slot.byte(kSaveByteCollapseSurvived) != 0) m.records[kRecordEnding2] = 1;
    if (slot.byte(kSaveByteGameCleared) != 0) m.records[kRecordEnding6] = 1;
    if (std::all_of(std::begin(slot.pickupTaken), std::end(slot.pickupTaken), [](uint8_t b) { return b != 0; })) {
      m.records[kRecordAllPickups] = 1;
    }
  }
}

int32_t DecodeSaveManagerFile(std::span<const uint8_t> file, SAVE_MANAGER& m) {
  std::array<uint8_t, kSaveManagerBodySize> body;
  if (!OpenSaveFile(file, kSaveManagerFileSize, body)) return kReadDamaged;
  UnpackSaveManager(body, m);
  MigrateSaveManager(m);
  return kReadOk;
}

// The tests run left to right and stop at the first that holds, so a kept file does not reach the
// remove call.
bool RemoveArchiveFile(SAVE_MANAGER& m, int slot) {
  NoteArchiveDeleted(m, slot);
  const char* name = kSaveSlotFileNames[slot];
  // A file kept by this run holds no archive of the run's (its writes there
  // were refused): the deleted one is not on disk, and the file stays.
  const bool gone = SaveFileKept(name) || !platform::files::exists(name) || platform::files::remove(name);
  m.removalPending[slot] = gone ? 0 : 1;
  return gone;
}

SavesWritten WriteSaves(SAVE_MANAGER& m, unsigned slotMask) {
  std::vector<FailedWrite> failures;
  // Takes the result by value so that the reason can be moved into the list; a success adds
  // nothing.
  auto note = [&](const char* name, platform::files::WriteResult result) {
    if (!result) failures.push_back({name, std::move(result.reason)});
  };
  // A file on disk before the import's mark would close the import's gate
  // with "save.sav" left unread, or hold counts the mark does not know of.
  if (platform::files::WriteResult marked = BeforeSaveWrites(m); !marked) {
    const FailedWrite failure{kImportMarkFileName, std::move(marked.reason)};
    ReportFailedWrites("The save data could not be written.", std::span(&failure, 1));
    // Nothing has been written at this point, so every flag in the returned value is false.
    return {};
  }
  SavesWritten result;
  // An alias of result.slots: what the loop marks here reaches both AfterSaveWrites and the
  // caller. Slots outside the mask stay false.
  bool(&slotWritten)[kArchiveSlotCount] = result.slots;
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    // Bit i selects slot i: a mask of 5 handles slots 0 and 2.
    if ((slotMask & (1u << i)) == 0) continue;
    if (m.slots[i].inUse != 0) {
      platform::files::WriteResult written = WriteSaveSlot(m.slots[i], kSaveSlotFileNames[i]);
      slotWritten[i] = written.ok;
      // The file now holds the new game: nothing is left to remove.
      if (written) m.removalPending[i] = 0;
      note(kSaveSlotFileNames[i], std::move(written));
    } else if (m.removalPending[i] != 0 && !RemoveArchiveFile(m, i)) {
      failures.push_back({kSaveSlotFileNames[i], "the deleted archive's file could not be removed"});
    }
  }
  // The management file is written even when a slot failed, so one bad file does not hold back the
  // others.
  std::array<uint8_t, kSaveManagerFileSize> file{};
  PackSaveManager(m, std::span(file).subspan<kSaveFileHeaderSize>());
  platform::files::WriteResult written = WriteSaveFile(kSaveManagerFileName, file);
  const bool managerWritten = written.ok;
  note(kSaveManagerFileName, std::move(written));
  // Told the outcome before the error box is shown.
  AfterSaveWrites(m, slotWritten, managerWritten);
  ReportFailedWrites("The save data could not be written.", failures);
  // A removal that failed counts here as well as a failed write.
  result.all = failures.empty();
  return result;
}

SavesWritten WriteAllSaves(SAVE_MANAGER& m) { return WriteSaves(m, (1u << kArchiveSlotCount) - 1); }

uint32_t ReadAllSaves(SAVE_MANAGER& m) {
  uint32_t status = 0;
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    uint32_t result = static_cast<uint32_t>(ReadSaveSlot(m.slots[i], kSaveSlotFileNames[i]));
    // Results run from 0 to 4 and so fit four bits. Slot 2 unopenable (3) adds 3 << 24.
    status |= result << (16 + 4 * i);
  }
  std::array<uint8_t, kSaveManagerBodySize> body;
  // On any result but kReadOk the header fields of m keep what they held.
  int32_t result = ReadSaveFile(kSaveManagerFileName, kSaveManagerFileSize, body);
  if (result == kReadOk) {
    UnpackSaveManager(body, m);
    bool slotUnread = false;
    for (int i = 0; i < kArchiveSlotCount; ++i) slotUnread = slotUnread || KeptResult(SaveStatusOfSlot(status, i));
    // Both conditions are needed: version 1100 with slot 1 too long gives 1, while the same
    // version with slot 1 missing gives 0.
    m.recordsToRebuild = m.version < kRecordsVersion && slotUnread ? 1 : 0;
    MigrateSaveManager(m);
  }
  return status | static_cast<uint32_t>(result);
}
