#pragma once
// The start-up steps for the settings and save files. A legacy file that was
// converted is written out in the current files before it is deleted, so a
// run that dies before its first save loses nothing; a legacy file whose
// conversion could not all be written stays until a later write gets the
// rest on disk (each failure is reported). What was only migrated reaches
// the files at the next write.

struct SAVE_MANAGER;
struct CONFIG_DATA;

// Fills `manager` from the archive and management files, with one warning
// box per damaged file unless none of the five could be read. A "save.sav"
// that reads fills every slot whose archive does not read, and the header
// unless the management file reads (its records are added then): the
// conversion is then pending until WriteAllSaves has it all on disk, and
// "save.sav" goes then. One that is there but cannot be opened is kept, and
// said on standard error. Stamps the current version.
void LoadSavesAtStartup(SAVE_MANAGER& manager);

// Clears the engine's key and pad tables, loads "_config.sav" or converts the
// legacy "config.sav" (defaults on any failure, silently), stamps the
// version, applies the key assignment and deletes "config.sav" (after
// writing what came from it) unless it cannot be opened. The caller copies
// `frameRate` to the frame-skip setting.
void LoadConfigAtStartup(CONFIG_DATA& config);
