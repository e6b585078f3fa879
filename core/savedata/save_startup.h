#pragma once
// The start-up steps for the settings and save files. The legacy files
// "save.sav" and "config.sav" are imported, written out and deleted by
// legacy_import.h, whose rules these steps follow.

struct SAVE_MANAGER;
struct CONFIG_DATA;

// Fills `manager` from the archive and management files, with one warning
// box per damaged file or file that cannot be opened unless none of the
// five is there to read, stamps the current version and imports "save.sav"
// when it should. A file it cannot open is kept by the run (SaveFileKept),
// and so is "_config.sav" by the settings' load.
void LoadSavesAtStartup(SAVE_MANAGER& manager);

// Clears the engine's key and pad tables, loads "_config.sav" (the defaults
// when it is damaged or cannot be opened, with no box) or imports
// "config.sav", stamps the version and applies the key assignment. The
// caller copies `frameRate` to the frame-skip setting.
void LoadConfigAtStartup(CONFIG_DATA& config);
