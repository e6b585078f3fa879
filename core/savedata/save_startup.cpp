#include "core/savedata/save_startup.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/savedata/config_data.h"
#include "core/savedata/legacy_save_file.h"
#include "core/savedata/save_manager.h"
#include "core/savedata/save_slot_file.h"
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

// The archive file a slot of the conversion becomes, as read back.
std::array<uint8_t, kSaveSlotBodySize> AsWrittenAndRead(SAVE_DATA slot) {
  slot.version = kSaveVersion;
  SAVE_DATA readBack{};
  (void)DecodeSaveSlotFile(EncodeSaveSlotFile(slot, 0), readBack);
  std::array<uint8_t, kSaveSlotBodySize> body;
  PackSaveData(readBack, body);
  return body;
}

// Whether every archive that read is what the conversion writes for its slot
// (a slot it leaves empty writes nothing, so any archive there is newer).
bool ArchivesCameFrom(const SAVE_MANAGER& fromLegacy, const SAVE_MANAGER& read, uint32_t status) {
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    if (SaveStatusOfSlot(status, i) != kReadOk) continue;
    if (fromLegacy.slots[i].inUse == 0) return false;
    std::array<uint8_t, kSaveSlotBodySize> onDisk;
    PackSaveData(read.slots[i], onDisk);
    if (onDisk != AsWrittenAndRead(fromLegacy.slots[i])) return false;
  }
  return true;
}

}  // namespace

void LoadSavesAtStartup(SAVE_MANAGER& manager) {
  ClearSaveManager(manager);
  bool converted = false;
  uint32_t status = ReadAllSaves(manager);
  if (status != 0) {
    bool noneRead = SaveStatusOfManager(status) != kReadOk;
    for (int i = 0; i < kArchiveSlotCount; ++i) noneRead = noneRead && SaveStatusOfSlot(status, i) != kReadOk;
    std::array<uint8_t, kLegacySaveFileSize> legacy;
    const bool haveLegacy =
        (noneRead || SaveStatusOfManager(status) != kReadOk) && readLegacyFile(kLegacySaveFileName, legacy);
    SAVE_MANAGER fromLegacy{};
    if (haveLegacy) {
      ClearSaveManager(fromLegacy);
      ConvertLegacySaves(legacy, fromLegacy);
    }
    // The conversion writes the archives first and the management file last,
    // and deletes "save.sav" only after that, so a kill can leave some of its
    // archives beside the legacy file with no management file. It is finished
    // over them only when every archive that reads is one it wrote: a
    // "save.sav" put back beside archives played since must not replace them.
    if (haveLegacy && (noneRead || ArchivesCameFrom(fromLegacy, manager, status))) {
      manager = fromLegacy;
      converted = true;
    } else if (!noneRead) {
      if (SaveStatusOfManager(status) == kReadDamaged) warn(kManagerWarning);
      for (int i = 0; i < kArchiveSlotCount; ++i) {
        if (SaveStatusOfSlot(status, i) == kReadDamaged) warn(kSlotWarnings[i]);
      }
    }
  }
  manager.version = kSaveVersion;
  for (SAVE_DATA& slot : manager.slots) slot.version = kSaveVersion;
  if (converted && !WriteAllSaves(manager)) return;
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
