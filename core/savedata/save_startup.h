#pragma once
// The start-up steps for the settings and save files, and the writes at the
// end of a run. The legacy files "save.sav" and "config.sav" are imported,
// written out and deleted by legacy_import.h, whose rules these steps
// follow.

struct SAVE_MANAGER;
struct CONFIG_DATA;

// Removes what the writes of the settings, save and import-mark files left
// when a run was killed between writing a temporary file and renaming it
// (the file it was to replace is intact). First of the start-up's steps.
void RemoveLeftoversOfKilledWrites();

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

// The end of a run: the save files, then the settings, each tried whatever
// the other did. False when any file was not written (each reported).
bool WriteSavesAndConfig(SAVE_MANAGER& manager, const CONFIG_DATA& config);
