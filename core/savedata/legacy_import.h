#pragma once
// The import of the legacy files "save.sav" and "config.sav", in one place.
// Each keeps its state where the other cannot touch it: "save.sav" in the
// mark (import_mark.h), "config.sav" in nothing but the files themselves.
//
// Rules:
// - A start imports "save.sav" only when no current save file is there to
//   read (each missing or damaged; one that cannot be opened counts as
//   there), or while the mark says an import of that very file is
//   unfinished. "config.sav" only when "_config.sav" is missing (one that
//   cannot be opened is there, as for the saves). A legacy
//   file a start does not import is kept, and one line on standard error
//   says so: deleting a player's file unread loses his games.
// - A legacy file is deleted only once what it holds is on disk: for
//   "save.sav" every archive in use in it in its slot and the management
//   file, for "config.sav" "_config.sav". A "config.sav" beside a
//   "_config.sav" that holds just what importing it gives was imported by a
//   start killed before it went, and goes too.
// - A legacy archive goes into its slot only when the slot's file is missing
//   or holds an archive not in use (or is damaged at a start that could read
//   no file, which warns of none). A slot that holds another game (made while
//   "save.sav" could not be read), is damaged and warned of or cannot be
//   opened is never written over: the legacy archive waits there until the
//   slot is free.
// - The mark is on disk before anything is written that would close the
//   gate or show the import's progress; where it cannot be written, nothing
//   of the saves is, and a box says so.
// - The legacy records are added to the management file's, and its play time
//   and game overs to its counts, once: the mark keeps the counts that show
//   the addition on disk, so a kill at any step counts nothing twice. Where
//   the management file is missing or damaged, those counts say nothing and
//   are taken afresh; one that cannot be opened is not lost (the run keeps
//   it as it is), and they hold for the start that can open it.
#include <cstdint>

#include "core/savedata/import_mark.h"
#include "core/savedata/save_data.h"

struct SAVE_MANAGER;
struct CONFIG_DATA;

// Where this run stands in an import of "save.sav"; kept beside the
// management record, never stored in the save files.
struct LegacySaveImport {
  ImportMark mark;                          // as it is on disk, or is to be
  uint8_t markBehind = 0;                   // the disk's mark is older than `mark`
  uint8_t read = 0;                         // "save.sav" was read by this run's start
  uint8_t pending[kArchiveSlotCount] = {};  // placed in memory, not yet written
  uint8_t waiting[kArchiveSlotCount] = {};  // its slot holds another game
  uint8_t managerBehind = 0;                // the legacy header is not yet in "_saveb.sav"

  bool operator==(const LegacySaveImport&) const = default;
};

// The start-up's part, after ReadAllSaves gave `status` and the versions
// were stamped: imports "save.sav" when it should, writes what it placed and
// the management file, and deletes it when all of it is on disk.
void ImportLegacySaves(SAVE_MANAGER& manager, uint32_t status);

// Around every write of the save files: the mark first, so that no file
// reaches disk before the mark that says the import is under way; false,
// with the reason, when the mark is behind and cannot be written: then
// nothing may be. After the writes what was written is noted placed, and
// "save.sav" goes once everything it holds is on disk.
platform::files::WriteResult BeforeSaveWrites(SAVE_MANAGER& manager);
void AfterSaveWrites(SAVE_MANAGER& manager, const bool (&slotWritten)[kArchiveSlotCount], bool managerWritten);

// The title deleted the archive in `slot`: a legacy archive placed there
// and not yet written counts as placed, so that it does not come back.
void NoteArchiveDeleted(SAVE_MANAGER& manager, int slot);

// The settings' part, after ReadConfig gave `readResult` (and `config` holds
// what it read): true when `config` was taken from "config.sav" (or reset,
// for a file too old to take); the caller stamps and applies it, then calls
// FinishConfigImport, which writes "_config.sav" and deletes "config.sav"
// once it is there.
bool ImportLegacyConfig(CONFIG_DATA& config, int32_t readResult);
void FinishConfigImport(const CONFIG_DATA& config);
