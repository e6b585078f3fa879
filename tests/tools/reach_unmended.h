#pragma once
// Rooms whose stand-in maps the reach rule still flags, each with what is
// wrong. The list only shrinks: a room mended is taken off it (the rule test
// fails for a listed room that passes), and no room is put on it again.
#include <algorithm>
#include <filesystem>
#include <string>

namespace roomtest {

struct Unmended {
  int room;
  const char* why;
};

inline constexpr Unmended kUnmended[] = {
    {118, "neither door from 106 nor 500 reaches the other (riding floors not in the model yet)"},
    {119, "from the door from 100 the doors to 315 and 116 and the warp at (31, 4) cannot be reached"},
    {312, "the door to 319 at (1, 27) cannot be reached from the door from 106"},
    {320, "the warp at (31, 29) cannot be reached; the door from 319 lands in the gate band"},
    {506,
     "from the door from 507 at (42, 44) the other ways out cannot be reached (riding floors not in the model yet)"},
    {507, "the warps from 506 land where the other ways out cannot be reached"},
    {508, "the doors to 505 and 509 cannot be reached from the door from 507 (riding floors not in the model yet)"},
    {509, "the doors to 517 and 508 cannot be reached from the door from 506 (riding floors not in the model yet)"},
    {502, "the doors to 522 and 517 cannot be reached from the door from 503 in any state its switches reach"},
    {512, "the door to 513 and the save point at (15, 4) cannot be reached from the door from 510"},
    {513,
     "the doors at (1, 94) and (1, 4) cannot be reached from the door from 512 (riding floors not in the model yet)"},
    {514,
     "walls at (18, 29) and (22, 29) keep him in the middle gate's knock-back (riding floors not in the model yet)"},
    {515, "the door to 514 at (1, 4) cannot be reached (the riding floor is not in the model yet)"},
    {516, "the door to 515 at (8, 4) and the save point at (15, 4) cannot be reached from the door from 511"},
    {517, "the door to 502 at (5, 3) cannot be reached from the door from 509"},
    {518, "the way on is a tunnel one tile high at (30, 19)"},
    {519, "the door to 518 at (5, 5) cannot be reached from the door from 520"},
    {520, "the door to 521 at (15, 4) cannot be reached from the door from 519"},
    {521, "the door to 520 at (36, 23) cannot be reached from the door from 106 in any colour state"},
    {522, "the door to 502 at (28, 8) cannot be reached (riding floors not in the model yet)"},
    {704,
     "the row warps land on floors under every other column; the warps to 705 cannot be reached (rising floors not in "
     "the model yet)"},
    {705, "the warp to 707 at (57, 2) cannot be reached (rising floors not in the model yet)"},
    {706, "the warps from 704 land where no way out can be reached (rising floors not in the model yet)"},
    {707, "the warp to 708 at (2, 13) cannot be reached (rising floors not in the model yet)"},
    {708,
     "the ground lies far below the floor tops: the warps to 709 cannot be reached (rising floors not in the model "
     "yet)"},
    {709, "the warps to 710 cannot be reached; gaps in the first band (rising floors not in the model yet)"},
    {710, "the warps to 711 cannot be reached; gaps in the first band (rising floors not in the model yet)"},
    {711, "the warps to 712 cannot be reached (rising floors not in the model yet)"},
};

inline bool IsUnmended(int room) {
  for (const Unmended& u : kUnmended)
    if (u.room == room) return true;
  return false;
}

// Whether a data set's file is the map of an unmended room ("map/107.maq").
inline bool IsUnmendedMap(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  return file.parent_path().filename() == "map" && file.extension() == ".maq" && !stem.empty() && stem.size() <= 4 &&
         std::all_of(stem.begin(), stem.end(), ::isdigit) && IsUnmended(std::stoi(stem));
}

// A map on the list fails the check for the reach rule alone.
inline bool FailsOnlyTheReachRule(const std::string& message) {
  return message.find("what a player on foot cannot reach") != std::string::npos &&
         message.find("where the player cannot stand") == std::string::npos;
}

}  // namespace roomtest
