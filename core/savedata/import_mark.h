#pragma once
// "_import.txt": the mark of an import of "save.sav" under way, a few lines
// of text of our own beside the save files. While it is there, every start
// imports "save.sav" again beside the current files (placing only what is not
// yet placed), as long as "save.sav" is the file it names; once all that
// file holds is on disk the file is deleted, and the mark with it.
//
//   morvetalna legacy import
//   save.sav 2384 0123456789abcdef  the legacy file of the import: its size
//                                   and the checksum of what is read of it;
//                                   left out until a start could read it
//   placed 1 3                      its archives on disk in their slot (or
//                                   deleted there since)
//   counted 1234 5                  its play time and game overs are in
//                                   "_saveb.sav" once its counts reach these
//   end
//
// The last line tells a whole mark from one cut short; text it would not
// write is no mark.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/savedata/save_data.h"
#include "platform/files.h"

inline constexpr char kImportMarkFileName[] = "_import.txt";

// Which legacy file: its length and the checksum of the bytes the import
// reads of it.
struct LegacyFileId {
  uint64_t size = 0;
  uint64_t sum = 0;

  bool operator==(const LegacyFileId&) const = default;
};

LegacyFileId IdentifyLegacyFile(uint64_t size, std::span<const uint8_t> bytes);

struct ImportMark {
  bool unfinished = false;  // the file is there: an import is under way
  bool named = false;
  LegacyFileId file;
  uint8_t placed[kArchiveSlotCount] = {};
  bool counted = false;
  uint64_t countedFrames = 0;
  uint16_t countedRetries = 0;

  bool operator==(const ImportMark&) const = default;
};

// The text of an unfinished mark (nothing for one that is not).
std::string FormatImportMark(const ImportMark& mark);
// Nothing for text that is not exactly what FormatImportMark writes.
std::optional<ImportMark> ParseImportMark(std::span<const uint8_t> text);

// The mark on disk; none when there is no file. A mark that cannot be read
// or parsed (`damaged` set) is taken as an unfinished import of whatever
// "save.sav" is there, with nothing known placed and its counts taken as
// added (the caller knows better where the management file is missing or
// damaged): nothing is placed over a game, nothing counted twice, no legacy
// file deleted on its word.
ImportMark ReadImportMark(bool* damaged = nullptr);
// Writes the mark, or removes the file when the import is not unfinished.
// A failure is only returned; the caller says it.
platform::files::WriteResult StoreImportMark(const ImportMark& mark);
