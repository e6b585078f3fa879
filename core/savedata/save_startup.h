#pragma once
// The start-up steps for the settings and save files. Nothing is written
// here: what was loaded, converted or migrated reaches the files at the next
// write.

struct SAVE_MANAGER;
struct CONFIG_DATA;

// Fills `manager` from the archive and management files; when none of the
// five could be read, from the legacy "save.sav" (silently). Otherwise one
// warning box per damaged file. Stamps the current version and deletes
// "save.sav".
void LoadSavesAtStartup(SAVE_MANAGER& manager);

// Clears the engine's key and pad tables, loads "_config.sav" or converts the
// legacy "config.sav" (defaults on any failure, silently), stamps the
// version, applies the key assignment and deletes "config.sav". The caller
// copies `frameRate` to the frame-skip setting.
void LoadConfigAtStartup(CONFIG_DATA& config);
