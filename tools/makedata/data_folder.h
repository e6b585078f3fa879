#pragma once
// Writing a data set into a folder that may already hold one.
//
// Rules: the folder written is the one the game reads, OUT's "data" in any
// case (the exact name first), and every name below it is matched in any case
// too, so a set is rebuilt in place rather than beside a copy in other cases.
// The tool lists what it wrote, with a checksum of each file, in the folder's
// kMadeListName; a file not on that list with those bytes is someone else's
// (a player's own picture, map or sound), and a build refuses to touch a
// folder holding one unless told to write over them. Each file goes in under a
// temporary name renamed over the old one, and the list names the old and the
// new files while the writes are under way, so a build cut short leaves
// nothing that a later one takes for the player's.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/makedata/data_build.h"

namespace makedata {

inline constexpr char kMadeListName[] = ".made-by-morvetalna-data";

// OUT's data folder as the game finds it, or nothing when there is none.
std::optional<std::filesystem::path> FindDataFolder(const std::filesystem::path& out);

// The files of OUT's data folder the tool did not make, as paths under OUT
// ("DATA/Pic/CHAR.PNG"), sorted; files that cannot be read count among them.
std::vector<std::string> ForeignFiles(const std::filesystem::path& out);

// Why a build into OUT is refused: the files of ForeignFiles named, and the
// option that writes over them.
std::string RefusalOf(const std::filesystem::path& out, const std::vector<std::string>& foreign);

struct WriteOutcome {
  bool ok = false;
  std::string error;                     // why not, one or more lines
  std::vector<std::string> overwritten;  // files of someone else's written over (only when allowed)
};

// Writes the files under OUT (paths "data/..."). With files of someone
// else's in the folder, writes nothing and names them, unless
// `overwriteForeign`.
WriteOutcome WriteDataSet(const std::filesystem::path& out, const std::vector<BuiltFile>& files, bool overwriteForeign);

}  // namespace makedata
