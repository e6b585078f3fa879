/*
 * Brings the save records and settings into memory when the game starts and writes them back when
 * it ends. Both loads reset the record, read the file and note the result under the file's name,
 * then pass that result to the legacy import, stamping the current version along the way. The
 * saves' results travel packed in one status word, from which a table lookup picks the warning
 * texts.
 */
#include "core/savedata/save_startup.h"

#include <algorithm>
#include <string>

#include "core/savedata/config_data.h"
#include "core/savedata/import_mark.h"
#include "core/savedata/legacy_import.h"
#include "core/savedata/save_manager.h"
#include "engine/input.h"
#include "platform/files.h"
#include "platform/window.h"

namespace {

// What a start tells of a save file it could not read: damaged, there but
// not to be opened, or too long to be one of this version's, each as lost to
// the game and said the same way.
struct Trouble {
  const char* caption;  // after the file's name and ':'
  const char* managerText;
  const char* slotText;  // after "Save data No.<slot> "
};

constexpr Trouble kDamaged = {"CheckSumError", "The management file is damaged.", "is damaged."};
constexpr Trouble kUnopenable = {"OpenError", "The management file cannot be opened.", "cannot be opened."};
constexpr Trouble kTooLong = {"SizeError", "The management file is too long to be read.", "is too long to be read."};

// Null means no box: it covers every result outside the three, such as a file that was read or is
// missing.
const Trouble* troubleOf(int32_t result) {
  if (result == kReadDamaged) return &kDamaged;
  if (result == kReadUnopenable) return &kUnopenable;
  if (result == kReadTooLong) return &kTooLong;
  return nullptr;
}

void warn(const char* file, const Trouble& t, const std::string& text) {
  platform::window::messageBox(std::string(file) + ":" + t.caption, text, platform::window::Icon::Warning);
}

void warnOfDamage(uint32_t status) {
  if (const Trouble* t = troubleOf(SaveStatusOfManager(status))) warn(kSaveManagerFileName, *t, t->managerText);
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    if (const Trouble* t = troubleOf(SaveStatusOfSlot(status, i)))
      warn(kSaveSlotFileNames[i], *t, "Save data No." + std::to_string(i) + " " + t->slotText);
  }
}

}  // namespace

void RemoveLeftoversOfKilledWrites() {
  // A new file the game writes has to be added by hand, and so does a further slot, since slots
  // are listed one by one.
  constexpr const char* kWrittenFiles[] = {kConfigFileName,       kSaveManagerFileName,  kSaveSlotFileNames[0],
                                           kSaveSlotFileNames[1], kSaveSlotFileNames[2], kSaveSlotFileNames[3],
                                           kImportMarkFileName};
  platform::files::removeStaleTemporaries(kWrittenFiles);
}

void LoadSavesAtStartup(SAVE_MANAGER& manager) {
  // Cleared before the reads, so that a slot no read fills holds cleared values rather than old
  // ones.
  ClearSaveManager(manager);
  const uint32_t status = ReadAllSaves(manager);
  NoteSaveFileAtStart(kSaveManagerFileName, SaveStatusOfManager(status));
  for (int i = 0; i < kArchiveSlotCount; ++i) NoteSaveFileAtStart(kSaveSlotFileNames[i], SaveStatusOfSlot(status, i));
  if (status != 0 && !NoSaveFileHeld(status)) warnOfDamage(status);
  // Stamped only after the reads, because loading decides on migration by the version stored in
  // the record.
  manager.version = kSaveVersion;
  for (SAVE_DATA& slot : manager.slots) slot.version = kSaveVersion;
  ImportLegacySaves(manager, status);
}

void LoadConfigAtStartup(CONFIG_DATA& config) {
  std::fill(std::begin(nobra::KeyMap), std::end(nobra::KeyMap), uint8_t{0});
  std::fill(std::begin(nobra::PadMap), std::end(nobra::PadMap), 0u);
  ResetConfig(config);
  const int32_t result = ReadConfig(config);
  NoteSaveFileAtStart(kConfigFileName, result);
  // Drops anything a damaged read left in `config` before the import sees it.
  if (result == kReadDamaged) ResetConfig(config);
  const bool imported = ImportLegacyConfig(config, result);
  config.version = kConfigVersion;
  ApplyKeyConfig(config);
  if (imported) FinishConfigImport(config);
}

bool WriteSavesAndConfig(SAVE_MANAGER& manager, const CONFIG_DATA& config) {
  // Both results are stored first; calling the writers inside the `&&` would skip the settings
  // after a failed save.
  const bool savesWritten = static_cast<bool>(WriteAllSaves(manager));
  const bool configWritten = WriteConfig(config);
  return savesWritten && configWritten;
}
