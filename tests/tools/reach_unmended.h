#pragma once
// Rooms whose stand-in maps the reach rule still flags, each with what is
// wrong: the way in, what it does not reach, and what blocks it. A room
// mended is taken off (the rule test fails for a listed room that passes); a
// room goes on only when the rule learns something that finds it blocked and
// no quick mend keeps its set-up.
#include <array>

namespace roomtest {

struct Unmended {
  int room;
  const char* why;
};

inline constexpr std::array<Unmended, 3> kUnmended{{
    {506,
     "the laser fences of columns 2, 22, 27 and 47 (rows 14-31, each line fired from both ends, one emitter "
     "dash-proof) and of rows 20 and 25 (columns 41-8 and 16-33) cut the central band into pieces, so its "
     "switches and the upper corridor's stay out of reach and the gate lines they work stay as made: from every way "
     "in, the piece of the lower corridor between the gate lines x 27 and x 47 (the warp to room 507's grid maze "
     "at (45, 35)) and the doors to 507 at (42, 31) and (32, 31) are not reached, and from the doors from 507 at "
     "(42, 44), (42, 31) and (32, 31) neither is the door to 509 at (17, 44) nor the warps of the lower corridor"},
    {513,
     "the rising floor carries him up from the door from 512 (1, 94) through the fences of rows 63, 54, 47 and 42, "
     "each open only at the studs that end it (columns 18 and 39, 7 and 28, 14 and 35, 1 and 22): a player must "
     "step from gap to gap while the floor rises, which the reach model does not do (it rides standing still), so "
     "the door to 514 at (1, 4) is not reached"},
    {515,
     "the falling floor carries him down from the door from 514 (1, 4) through the fences of rows 42, 47, 54 and 63, "
     "each open only at the studs that end it (columns 1 and 22, 14 and 35, 7 and 28, 18 and 39): standing still "
     "in column 1 he meets the fence of row 47, and the reach model does not step from gap to gap on a moving "
     "floor, so he never stands free to walk to the door to 516 at (1, 94)"},
}};

inline bool IsUnmended(int room) {
  for (const Unmended& u : kUnmended)
    if (u.room == room) return true;
  return false;
}

}  // namespace roomtest
