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

// A legacy file is read as far as it goes into a zero-filled buffer of its
// full size; false when it cannot be opened.
template <size_t N>
bool readLegacyFile(const char* name, std::array<uint8_t, N>& buffer) {
  std::FILE* in = platform::files::openRead(name);
  if (in == nullptr) return false;
  buffer.fill(0);
  size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
  (void)got;
  std::fclose(in);
  return true;
}

void deleteIfPresent(const char* name) {
  if (platform::files::exists(name)) platform::files::remove(name);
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
  bool converted = false;
  const uint32_t status = ReadAllSaves(manager);
  if (status != 0) {
    bool noneRead = SaveStatusOfManager(status) != kReadOk;
    for (int i = 0; i < kArchiveSlotCount; ++i) noneRead = noneRead && SaveStatusOfSlot(status, i) != kReadOk;
    if (!noneRead) warnOfDamage(status);
    // A management file that reads says the conversion was done. Without
    // one, "save.sav" may hold archives an earlier conversion could not
    // write (a kill, a full disk, a folder in a file's place), while the
    // archives that read may be newer than it (played since, or "save.sav"
    // put back): each archive that reads is kept, and "save.sav" fills the
    // slots that have none, so neither is lost.
    std::array<uint8_t, kLegacySaveFileSize> legacy;
    if (SaveStatusOfManager(status) != kReadOk && readLegacyFile(kLegacySaveFileName, legacy)) {
      SAVE_MANAGER fromLegacy;
      ClearSaveManager(fromLegacy);
      ConvertLegacySaves(legacy, fromLegacy);
      for (int i = 0; i < kArchiveSlotCount; ++i) {
        if (SaveStatusOfSlot(status, i) == kReadOk) fromLegacy.slots[i] = manager.slots[i];
      }
      manager = fromLegacy;
      converted = true;
    }
  }
  manager.version = kSaveVersion;
  for (SAVE_DATA& slot : manager.slots) slot.version = kSaveVersion;
  if (converted) {
    // "save.sav" goes once every archive and the management file are on
    // disk, here or at a later write.
    manager.conversionPending = 1;
    WriteAllSaves(manager);
    return;
  }
  deleteIfPresent(kLegacySaveFileName);
}

void LoadConfigAtStartup(CONFIG_DATA& config) {
  std::fill(std::begin(nobra::KeyMap), std::end(nobra::KeyMap), uint8_t{0});
  std::fill(std::begin(nobra::PadMap), std::end(nobra::PadMap), 0u);
  ResetConfig(config);
  bool converted = false;
  int32_t result = ReadConfig(config);
  if (result == kReadDamaged) {
    ResetConfig(config);
  } else if (result == kReadMissing) {
    std::array<uint8_t, kLegacyConfigFileSize> legacy;
    converted = readLegacyFile(kLegacyConfigFileName, legacy) && ConvertLegacyConfig(legacy, config);
    if (!converted) ResetConfig(config);
  }
  config.version = kConfigVersion;
  ApplyKeyConfig(config);
  if (converted && !WriteConfig(config)) return;
  deleteIfPresent(kLegacyConfigFileName);
}
