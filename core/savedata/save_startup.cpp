#include "core/savedata/save_startup.h"

#include <algorithm>

#include "core/savedata/config_data.h"
#include "core/savedata/legacy_import.h"
#include "core/savedata/save_manager.h"
#include "engine/input.h"
#include "platform/window.h"

namespace {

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
  if (status != 0 && !NoSaveFileRead(status)) warnOfDamage(status);
  manager.version = kSaveVersion;
  for (SAVE_DATA& slot : manager.slots) slot.version = kSaveVersion;
  ImportLegacySaves(manager, status);
}

void LoadConfigAtStartup(CONFIG_DATA& config) {
  std::fill(std::begin(nobra::KeyMap), std::end(nobra::KeyMap), uint8_t{0});
  std::fill(std::begin(nobra::PadMap), std::end(nobra::PadMap), 0u);
  ResetConfig(config);
  const int32_t result = ReadConfig(config);
  if (result == kReadDamaged) ResetConfig(config);
  const bool imported = ImportLegacyConfig(config, result);
  config.version = kConfigVersion;
  ApplyKeyConfig(config);
  if (imported) FinishConfigImport(config);
}
