#pragma once
// Rooms whose stand-in maps the reach rule still flags, each with what is
// wrong. The list only shrinks: a room mended is taken off it (the rule test
// fails for a listed room that passes), and no room is put on it again.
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
