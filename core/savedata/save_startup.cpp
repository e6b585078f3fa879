#include "core/savedata/save_startup.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/savedata/config_data.h"
#include "core/savedata/legacy_save_file.h"
#include "core/savedata/save_manager.h"
#include "engine/input.h"
#include "platform/files.h"
#include "platform/window.h"

namespace {

enum class LegacyFile { kMissing, kUnopenable, kRead };

// A legacy file that is there but cannot be opened (no read permission, a
// folder in its place) is kept: deleting it unread would lose every game it
// holds, and a later start that can read it converts it then.
LegacyFile noteUnopenable(const char* name) {
  if (!platform::files::exists(name)) return LegacyFile::kMissing;
  std::fprintf(stderr, "%s cannot be opened: it is kept until a start can read it\n", name);
  return LegacyFile::kUnopenable;
}

// A legacy file is read as far as it goes into a zero-filled buffer of its
// full size.
template <size_t N>
LegacyFile readLegacyFile(const char* name, std::array<uint8_t, N>& buffer) {
  std::FILE* in = platform::files::openRead(name);
  if (in == nullptr) return noteUnopenable(name);
  buffer.fill(0);
  size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
  (void)got;
  std::fclose(in);
  return LegacyFile::kRead;
}

// Deletes a legacy file only if it can be opened.
void deleteIfItOpens(const char* name) {
  std::FILE* in = platform::files::openRead(name);
  if (in == nullptr) {
    noteUnopenable(name);
    return;
  }
  std::fclose(in);
  platform::files::remove(name);
}

// Each archive that reads is kept, and "save.sav" fills the slots that have
// none. Without a management file that reads, "save.sav" may hold archives
// an earlier conversion could not write (a kill, a full disk, a folder in a
// file's place), while the archives that read may be newer than it (played
// since, or "save.sav" put back). With one, it was written by a start that
// could not open "save.sav", or "save.sav" was put back after a conversion.
// Either way neither side is lost: a management file that reads keeps its
// header, with the legacy records added and neither count going down.
void mergeLegacySaves(std::span<const uint8_t, kLegacySaveFileSize> legacy, uint32_t status, SAVE_MANAGER& manager) {
  SAVE_MANAGER merged;
  ClearSaveManager(merged);
  ConvertLegacySaves(legacy, merged);
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    if (SaveStatusOfSlot(status, i) == kReadOk) merged.slots[i] = manager.slots[i];
  }
  if (SaveStatusOfManager(status) == kReadOk) {
    for (int k = 0; k < kRecordCount; ++k) merged.records[k] |= manager.records[k];
    merged.lastArchive = manager.lastArchive;
    merged.totalFrames = std::max(merged.totalFrames, manager.totalFrames);
    merged.retryCount = std::max(merged.retryCount, manager.retryCount);
  }
  manager = merged;
}

struct DamageWarning {
  const char* caption;
  const char* text;
};

constexpr DamageWarning kManagerWarning = {"_saveb.sav:CheckSumError", "The management file is damaged."};
constexpr DamageWarning kSlotWarnings[kArchiveSlotCount] = {
    {"save0.sav:CheckSumError", "Save data No.0 is damaged."},
    {"save1.sav:CheckSumError", "Save data No.1 is damaged."},
    {"save2.sav:CheckSumError", "Save data No.2 is damaged."},
    {"save3.sav:CheckSumError", "Save data No.3 is damaged."},
};

void warn(const DamageWarning& w) { platform::window::messageBox(w.caption, w.text, platform::window::Icon::Warning); }

void warnOfDamage(uint32_t status) {
  if (SaveStatusOfManager(status) == kReadDamaged) warn(kManagerWarning);
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    if (SaveStatusOfSlot(status, i) == kReadDamaged) warn(kSlotWarnings[i]);
  }
}

}  // namespace

void LoadSavesAtStartup(SAVE_MANAGER& manager) {
  ClearSaveManager(manager);
  const uint32_t status = ReadAllSaves(manager);
  bool noneRead = SaveStatusOfManager(status) != kReadOk;
  for (int i = 0; i < kArchiveSlotCount; ++i) noneRead = noneRead && SaveStatusOfSlot(status, i) != kReadOk;
  if (status != 0 && !noneRead) warnOfDamage(status);

  std::array<uint8_t, kLegacySaveFileSize> legacy;
  const bool converted = readLegacyFile(kLegacySaveFileName, legacy) == LegacyFile::kRead;
  if (converted) mergeLegacySaves(legacy, status, manager);
  manager.version = kSaveVersion;
  for (SAVE_DATA& slot : manager.slots) slot.version = kSaveVersion;
  if (converted) {
    // "save.sav" goes once every archive and the management file are on
    // disk, here or at a later write.
    manager.conversionPending = 1;
    WriteAllSaves(manager);
  }
}

void LoadConfigAtStartup(CONFIG_DATA& config) {
  std::fill(std::begin(nobra::KeyMap), std::end(nobra::KeyMap), uint8_t{0});
  std::fill(std::begin(nobra::PadMap), std::end(nobra::PadMap), 0u);
  ResetConfig(config);
  bool converted = false;
  bool unopenable = false;  // said once already
  int32_t result = ReadConfig(config);
  if (result == kReadDamaged) {
    ResetConfig(config);
  } else if (result == kReadMissing) {
    std::array<uint8_t, kLegacyConfigFileSize> legacy;
    const LegacyFile file = readLegacyFile(kLegacyConfigFileName, legacy);
    converted = file == LegacyFile::kRead && ConvertLegacyConfig(legacy, config);
    if (!converted) ResetConfig(config);
    unopenable = file == LegacyFile::kUnopenable;
  }
  config.version = kConfigVersion;
  ApplyKeyConfig(config);
  if (converted && !WriteConfig(config)) return;
  if (!unopenable) deleteIfItOpens(kLegacyConfigFileName);
}
