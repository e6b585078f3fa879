#pragma once
// "_import.txt": the mark of a legacy import under way, a few lines of text
// of our own beside the save files. While it says "save.sav" is being
// imported, every start imports it again beside the current files (placing
// only what is not yet placed); once what a legacy file holds is on disk the
// file is deleted and its lines go, and the mark with the last of them.
//
//   morvetalna legacy import
//   save.sav placed 1 3            archives of save.sav on disk in their slot
//                                  (or deleted there since); the line alone
//                                  says an import of save.sav is unfinished
//   save.sav counted 1234 5        save.sav's play time and game overs are in
//                                  "_saveb.sav" once its counts reach these
//   config.sav taken               config.sav was imported; it goes once
//                                  "_config.sav" reads
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/savedata/save_data.h"

inline constexpr char kImportMarkFileName[] = "_import.txt";

struct SaveImportMark {
  bool unfinished = false;
  uint8_t placed[kArchiveSlotCount] = {};
  bool counted = false;
  uint64_t countedFrames = 0;
  uint16_t countedRetries = 0;

  bool operator==(const SaveImportMark&) const = default;
};

struct ImportMark {
  SaveImportMark saves;
  bool configTaken = false;

  bool empty() const { return !saves.unfinished && !configTaken; }
  bool operator==(const ImportMark&) const = default;
};

std::string FormatImportMark(const ImportMark& mark);
// Nothing for text that is not a mark as FormatImportMark writes it.
std::optional<ImportMark> ParseImportMark(std::span<const uint8_t> text);

// The mark on disk; none when there is no file. A mark that cannot be read
// or parsed (`damaged` set, for the one caller that says so) is taken as an
// unfinished import of "save.sav" with nothing known placed and its counts
// taken as added (the caller knows better where no management file reads),
// and "config.sav" not taken: nothing is placed over a game,
// nothing counted twice, no legacy file deleted on its word.
ImportMark ReadImportMark(bool* damaged = nullptr);
// Writes the mark, or removes the file when the mark is empty; false (said
// on standard error) when the disk did not follow.
bool StoreImportMark(const ImportMark& mark);
