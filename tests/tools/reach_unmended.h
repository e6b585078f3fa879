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

inline constexpr std::array<Unmended, 2> kUnmended{{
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
