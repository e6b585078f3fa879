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
// full size; `id` names what was read.
template <size_t N>
LegacyFile readLegacyFile(const char* name, std::array<uint8_t, N>& buffer, LegacyFileId* id = nullptr) {
  std::FILE* in = platform::files::openRead(name);
  if (in == nullptr) return platform::files::exists(name) ? LegacyFile::kUnopenable : LegacyFile::kMissing;
  buffer.fill(0);
  const size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
  std::fclose(in);
  if (id != nullptr)
    *id = IdentifyLegacyFile(platform::files::fileSize(name).value_or(got), std::span(buffer.data(), got));
  return LegacyFile::kRead;
}

template <typename T>
T addCapped(T a, T b) {
  return a > std::numeric_limits<T>::max() - b ? std::numeric_limits<T>::max() : static_cast<T>(a + b);
}

bool storeMark(LegacySaveImport& state) {
  if (state.markBehind == 0) return true;
  const platform::files::WriteResult stored = StoreImportMark(state.mark);
  if (!stored) {
    std::fprintf(stderr, "morvetalna: cannot %s %s: %s\n", state.mark.unfinished ? "write" : "remove",
                 kImportMarkFileName, stored.reason.c_str());
    return false;
  }
  state.markBehind = 0;
  return true;
}

// Records added, play time and game overs added once (the mark's counts say
// when the management file holds them), the last archive the legacy file's
// when no management file read.
void addHeader(SAVE_MANAGER& m, const SAVE_MANAGER& legacy, bool managerRead) {
  LegacySaveImport& state = m.legacyImport;
  ImportMark& mark = state.mark;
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

// Each legacy archive not yet placed goes into its slot if the slot's file
// is missing or holds no game. A damaged one is warned of and kept, unless
// no file at all could be read: then, as ever, none is warned of and the
// legacy file takes their place. An archive equal to it there is its own,
// written by a start killed before the mark said so.
void placeArchives(SAVE_MANAGER& m, SAVE_MANAGER& legacy, uint32_t status) {
  LegacySaveImport& state = m.legacyImport;
  const bool nothingHeld = NoSaveFileHeld(status);
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    SAVE_DATA& archive = legacy.slots[i];
    if (archive.inUse == 0 || state.mark.placed[i] != 0) continue;
    archive.version = kSaveVersion;
    SAVE_DATA& slot = m.slots[i];
    const int32_t file = SaveStatusOfSlot(status, i);
    if (file == kReadMissing || (file == kReadDamaged && nothingHeld) || (file == kReadOk && slot.inUse == 0)) {
      slot = archive;
      state.pending[i] = 1;
    } else if (file == kReadOk && slot == archive) {
      state.mark.placed[i] = 1;
      state.markBehind = 1;
    } else {
      state.waiting[i] = 1;
      const char* why = file == kReadDamaged      ? "is damaged"
                        : file == kReadUnopenable ? "cannot be opened"
                        : file == kReadTooLong    ? "is too long to be read"
                                                  : "holds another game";
      std::fprintf(stderr, "save.sav: its archive No.%d waits there until slot %d is free: %s %s\n", i, i,
                   kSaveSlotFileNames[i], why);
    }
  }
}

bool anySet(const uint8_t (&flags)[kArchiveSlotCount]) {
  for (uint8_t f : flags) {
    if (f != 0) return true;
  }
  return false;
}

// "save.sav" goes once all of it is on disk, and the mark with it; until
// then the mark follows what reached disk.
void settle(SAVE_MANAGER& m) {
  LegacySaveImport& state = m.legacyImport;
  if (!state.mark.unfinished) return;
  const bool done = state.read != 0 && !anySet(state.pending) && !anySet(state.waiting) && state.managerBehind == 0;
  if (done && (!platform::files::exists(kLegacySaveFileName) || platform::files::remove(kLegacySaveFileName))) {
    state = {};
    state.markBehind = 1;  // an import no longer under way: the mark goes
  }
  storeMark(state);
}

}  // namespace

void ImportLegacySaves(SAVE_MANAGER& m, uint32_t status) {
  LegacySaveImport& state = m.legacyImport;
  state = {};
  bool markDamaged = false;
  state.mark = ReadImportMark(&markDamaged);
  const int32_t manager = SaveStatusOfManager(status);
  const bool managerRead = manager == kReadOk;
  // Counts taken from a management file that is gone say nothing of the
  // one to come: where it is missing or damaged, what is on disk holds none
  // of them. One that cannot be opened is not gone: it is kept as it is,
  // and what the mark says of it holds for the start that can open it.
  if (state.mark.unfinished && state.mark.counted && (manager == kReadMissing || manager == kReadDamaged)) {
    state.mark.counted = false;
    state.markBehind = 1;
  }
  std::array<uint8_t, kLegacySaveFileSize> bytes;
  LegacyFileId id;
  const LegacyFile file = readLegacyFile(kLegacySaveFileName, bytes, &id);
  if (file == LegacyFile::kMissing) {
    // A mark left without "save.sav" (a kill after its removal, or removed
    // by hand) has nothing left to import.
    if (state.mark.unfinished) {
      state = {};
      state.markBehind = 1;
      storeMark(state);
    }
    state = {};
    return;
  }
  if (markDamaged) {
    std::fprintf(stderr, "%s cannot be read: an import of save.sav is taken as unfinished\n", kImportMarkFileName);
  }
  // A mark that names another file is no import of this one; the mark is
  // kept for that file, should it come back.
  const bool another =
      state.mark.unfinished && state.mark.named && file == LegacyFile::kRead && !(id == state.mark.file);
  if (another || !state.mark.unfinished) {
    if (!NoSaveFileHeld(status)) {
      std::fprintf(stderr, another ? "save.sav is not the file whose import is unfinished: it is kept unread beside "
                                     "the current save files\n"
                                   : "save.sav is kept unread beside the current save files\n");
      state = {};
      return;
    }
    // Nothing on disk to go by: a new import.
    state.mark = {};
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
  if (KeptResult(manager)) {
    // Its header would be written over at once.
    std::fprintf(stderr, "save.sav is kept, and imported by a start that can read %s\n", kSaveManagerFileName);
    settle(m);
    return;
  }
  if (!state.mark.named) {
    state.mark.named = true;
    state.mark.file = id;
    state.markBehind = 1;
  }
  SAVE_MANAGER legacy;
  ClearSaveManager(legacy);
  ConvertLegacySaves(bytes, legacy);
  state.read = 1;
  addHeader(m, legacy, managerRead);
  placeArchives(m, legacy, status);
  unsigned toWrite = 0;
  for (int i = 0; i < kArchiveSlotCount; ++i) toWrite |= state.pending[i] != 0 ? 1u << i : 0u;
  if (toWrite != 0 || state.managerBehind != 0)
    WriteSaves(m, toWrite);  // settles
  else
    settle(m);
}

platform::files::WriteResult BeforeSaveWrites(SAVE_MANAGER& m) {
  LegacySaveImport& state = m.legacyImport;
  if (state.markBehind == 0) return {true, {}};
  // A finished import's mark that stays is cleared by the next start; it
  // stops nothing.
  if (!state.mark.unfinished) {
    storeMark(state);
    return {true, {}};
  }
  platform::files::WriteResult stored = StoreImportMark(state.mark);
  if (stored) state.markBehind = 0;
  return stored;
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

namespace {

// What a start that imports "config.sav" makes of it, as it is written.
CONFIG_DATA importedConfig(const std::array<uint8_t, kLegacyConfigFileSize>& bytes) {
  CONFIG_DATA config;
  ResetConfig(config);
  if (!ConvertLegacyConfig(bytes, config)) ResetConfig(config);
  config.version = kConfigVersion;
  ForceFixedKeys(config);
  return config;
}

}  // namespace

bool ImportLegacyConfig(CONFIG_DATA& config, int32_t readResult) {
  std::array<uint8_t, kLegacyConfigFileSize> bytes;
  const LegacyFile file = readLegacyFile(kLegacyConfigFileName, bytes);
  if (file == LegacyFile::kMissing) return false;
  if (readResult != kReadMissing) {
    // "_config.sav" already holds what it gives: imported by a start killed
    // before it went.
    if (readResult == kReadOk && file == LegacyFile::kRead && importedConfig(bytes) == config) {
      if (platform::files::remove(kLegacyConfigFileName)) return false;
      std::fprintf(stderr, "config.sav is imported but cannot be removed\n");
      return false;
    }
    std::fprintf(stderr, "config.sav is kept unread beside _config.sav\n");
    return false;
  }
  if (file == LegacyFile::kUnopenable) {
    std::fprintf(stderr, "config.sav cannot be opened: it is kept, and the settings are the defaults\n");
    return false;
  }
  config = importedConfig(bytes);
  return true;
}

void FinishConfigImport(const CONFIG_DATA& config) {
  if (!WriteConfig(config)) {
    // Said by the box; the next start imports it again.
    std::fprintf(stderr, "config.sav is kept until _config.sav can be written\n");
    return;
  }
  if (!platform::files::remove(kLegacyConfigFileName))
    std::fprintf(stderr, "config.sav is imported but cannot be removed\n");
}
