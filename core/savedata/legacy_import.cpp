#include "core/savedata/legacy_import.h"

#include <array>
#include <cstdio>
#include <limits>

#include "core/savedata/config_data.h"
#include "core/savedata/legacy_save_file.h"
#include "core/savedata/save_manager.h"
#include "platform/files.h"

namespace {

enum class LegacyFile { kMissing, kUnopenable, kRead };

// A legacy file is read as far as it goes into a zero-filled buffer of its
// full size.
template <size_t N>
LegacyFile readLegacyFile(const char* name, std::array<uint8_t, N>& buffer) {
  std::FILE* in = platform::files::openRead(name);
  if (in == nullptr) return platform::files::exists(name) ? LegacyFile::kUnopenable : LegacyFile::kMissing;
  buffer.fill(0);
  size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
  (void)got;
  std::fclose(in);
  return LegacyFile::kRead;
}

template <typename T>
T addCapped(T a, T b) {
  return a > std::numeric_limits<T>::max() - b ? std::numeric_limits<T>::max() : static_cast<T>(a + b);
}

// The mark's other part (the settings' or the saves') is left as the disk
// has it.
bool storeSaveMark(const SaveImportMark& saves) {
  ImportMark mark = ReadImportMark();
  mark.saves = saves;
  return StoreImportMark(mark);
}

bool storeConfigMark(bool taken) {
  ImportMark mark = ReadImportMark();
  if (mark.configTaken == taken) return true;
  mark.configTaken = taken;
  return StoreImportMark(mark);
}

// Records added, play time and game overs added once (the mark's counts say
// when the management file holds them), the last archive the legacy file's
// when no management file read.
void addHeader(SAVE_MANAGER& m, const SAVE_MANAGER& legacy, bool managerRead) {
  LegacySaveImport& state = m.legacyImport;
  SaveImportMark& mark = state.mark;
  if (!mark.counted) {
    mark.counted = true;
    mark.countedFrames = addCapped(m.totalFrames, legacy.totalFrames);
    mark.countedRetries = addCapped(m.retryCount, legacy.retryCount);
    state.markBehind = 1;
  }
  bool changed = !managerRead;
  if (m.totalFrames < mark.countedFrames || m.retryCount < mark.countedRetries) {
    m.totalFrames = addCapped(m.totalFrames, legacy.totalFrames);
    m.retryCount = addCapped(m.retryCount, legacy.retryCount);
    changed = true;
  }
  for (int k = 0; k < kRecordCount; ++k) {
    if (legacy.records[k] != 0 && m.records[k] == 0) {
      m.records[k] = legacy.records[k];
      changed = true;
    }
  }
  if (!managerRead) m.lastArchive = legacy.lastArchive;
  state.managerBehind = changed ? 1 : 0;
}

// Each legacy archive not yet placed goes into its slot if the slot holds no
// game. An archive equal to it there is its own, written by a start killed
// before the mark said so.
void placeArchives(SAVE_MANAGER& m, SAVE_MANAGER& legacy) {
  LegacySaveImport& state = m.legacyImport;
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    SAVE_DATA& archive = legacy.slots[i];
    if (archive.inUse == 0 || state.mark.placed[i] != 0) continue;
    archive.version = kSaveVersion;
    SAVE_DATA& slot = m.slots[i];
    if (slot.inUse == 0) {
      slot = archive;
      state.pending[i] = 1;
    } else if (slot == archive) {
      state.mark.placed[i] = 1;
      state.markBehind = 1;
    } else {
      state.waiting[i] = 1;
      std::fprintf(stderr, "save.sav: its archive No.%d waits there until slot %d is free: %s holds another game\n", i,
                   i, kSaveSlotFileNames[i]);
    }
  }
}

bool anySet(const uint8_t (&flags)[kArchiveSlotCount]) {
  for (uint8_t f : flags) {
    if (f != 0) return true;
  }
  return false;
}

// "save.sav" goes once all of it is on disk, and the mark's lines on it with
// it; until then the mark follows what reached disk.
void settle(SAVE_MANAGER& m) {
  LegacySaveImport& state = m.legacyImport;
  if (!state.mark.unfinished) return;
  const bool done = state.read != 0 && !anySet(state.pending) && !anySet(state.waiting) && state.managerBehind == 0;
  if (done && (!platform::files::exists(kLegacySaveFileName) || platform::files::remove(kLegacySaveFileName))) {
    state = {};
    state.markBehind = 1;  // an empty part: its lines go
  }
  if (state.markBehind != 0 && storeSaveMark(state.mark)) state.markBehind = 0;
}

}  // namespace

void ImportLegacySaves(SAVE_MANAGER& m, uint32_t status) {
  LegacySaveImport& state = m.legacyImport;
  state = {};
  bool markDamaged = false;
  state.mark = ReadImportMark(&markDamaged).saves;
  if (markDamaged) {
    std::fprintf(stderr, "%s cannot be read: an import of save.sav is taken as unfinished\n", kImportMarkFileName);
    // Counts are taken as added only where they could be: in a management
    // file that reads.
    if (SaveStatusOfManager(status) != kReadOk) state.mark.counted = false;
  }
  std::array<uint8_t, kLegacySaveFileSize> bytes;
  const LegacyFile file = readLegacyFile(kLegacySaveFileName, bytes);
  if (file == LegacyFile::kMissing) {
    // A mark left without "save.sav" (a kill after its removal, or removed
    // by hand) has nothing left to import.
    if (state.mark.unfinished) storeSaveMark({});
    state = {};
    return;
  }
  if (!state.mark.unfinished && !NoSaveFileRead(status)) {
    std::fprintf(stderr, "save.sav is kept unread beside the current save files\n");
    state = {};
    return;
  }
  if (!state.mark.unfinished) {
    state.mark.unfinished = true;
    state.markBehind = 1;
  }
  if (file == LegacyFile::kUnopenable) {
    // Marked unfinished, so that a later start that can read it imports it
    // beside the files the runs between write.
    std::fprintf(stderr, "save.sav cannot be opened: it is kept, and imported by a start that can read it\n");
    settle(m);
    return;
  }
  SAVE_MANAGER legacy;
  ClearSaveManager(legacy);
  ConvertLegacySaves(bytes, legacy);
  state.read = 1;
  addHeader(m, legacy, SaveStatusOfManager(status) == kReadOk);
  placeArchives(m, legacy);
  unsigned toWrite = 0;
  for (int i = 0; i < kArchiveSlotCount; ++i) toWrite |= state.pending[i] != 0 ? 1u << i : 0u;
  if (toWrite != 0 || state.managerBehind != 0)
    WriteSaves(m, toWrite);  // settles
  else
    settle(m);
}

void BeforeSaveWrites(SAVE_MANAGER& m) {
  LegacySaveImport& state = m.legacyImport;
  if (state.markBehind != 0 && storeSaveMark(state.mark)) state.markBehind = 0;
}

void AfterSaveWrites(SAVE_MANAGER& m, const bool (&slotWritten)[kArchiveSlotCount], bool managerWritten) {
  LegacySaveImport& state = m.legacyImport;
  if (!state.mark.unfinished) return;
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    if (state.pending[i] != 0 && slotWritten[i]) {
      state.pending[i] = 0;
      state.mark.placed[i] = 1;
      state.markBehind = 1;
    }
  }
  if (managerWritten) state.managerBehind = 0;
  settle(m);
}

void NoteArchiveDeleted(SAVE_MANAGER& m, int slot) {
  LegacySaveImport& state = m.legacyImport;
  if (state.pending[slot] == 0) return;
  state.pending[slot] = 0;
  state.mark.placed[slot] = 1;
  state.markBehind = 1;
  settle(m);
}

bool ImportLegacyConfig(CONFIG_DATA& config, int32_t readResult) {
  const bool taken = ReadImportMark().configTaken;
  if (readResult == kReadOk && taken) {
    // What it held, or settings chosen since, is in "_config.sav".
    if (!platform::files::exists(kLegacyConfigFileName) || platform::files::remove(kLegacyConfigFileName))
      storeConfigMark(false);
    return false;
  }
  if (readResult != kReadMissing && !taken) {
    if (platform::files::exists(kLegacyConfigFileName))
      std::fprintf(stderr, "config.sav is kept unread beside _config.sav\n");
    return false;
  }
  std::array<uint8_t, kLegacyConfigFileSize> bytes;
  const LegacyFile file = readLegacyFile(kLegacyConfigFileName, bytes);
  if (file == LegacyFile::kMissing) {
    if (taken) storeConfigMark(false);
    return false;
  }
  if (file == LegacyFile::kUnopenable) {
    std::fprintf(stderr, "config.sav cannot be opened: it is kept, and the settings are the defaults\n");
    return false;
  }
  ResetConfig(config);
  if (!ConvertLegacyConfig(bytes, config)) ResetConfig(config);
  return true;
}

void FinishConfigImport(const CONFIG_DATA& config) {
  storeConfigMark(true);
  if (!WriteConfig(config)) return;  // kept; a later start finds the mark once "_config.sav" reads
  if (platform::files::remove(kLegacyConfigFileName)) storeConfigMark(false);
}
