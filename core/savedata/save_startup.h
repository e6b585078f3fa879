#pragma once
// The start-up steps for the settings and save files. A legacy file that was
// converted is written out in the current files before it is deleted, so a
// run that dies before its first save loses nothing; a legacy file whose
// conversion could not be written stays (the failure is reported). What was
// only migrated reaches the files at the next write.

struct SAVE_MANAGER;
struct CONFIG_DATA;

// Fills `manager` from the archive and management files; when none of the
// five could be read, or "save.sav" is still there while the management file
// is not (a conversion killed before its last write), from the legacy
// "save.sav" (silently). Otherwise one warning box per damaged file. Stamps
// the current version and deletes "save.sav" once what came from it is
// written, the management file last.
void LoadSavesAtStartup(SAVE_MANAGER& manager);

// Clears the engine's key and pad tables, loads "_config.sav" or converts the
// legacy "config.sav" (defaults on any failure, silently), stamps the
// version, applies the key assignment and deletes "config.sav" (after
// writing what came from it). The caller
// copies `frameRate` to the frame-skip setting.
void LoadConfigAtStartup(CONFIG_DATA& config);
