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

inline constexpr std::array<Unmended, 0> kUnmended{};

inline bool IsUnmended(int room) {
  for (const Unmended& u : kUnmended)
    if (u.room == room) return true;
  return false;
}

}  // namespace roomtest
