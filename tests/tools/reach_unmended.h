#pragma once
// Rooms whose stand-in maps the reach rule still flags, each with what is
// wrong. The list only shrinks: a room mended is taken off it (the rule test
// fails for a listed room that passes), and no room is put on it again.
namespace roomtest {

struct Unmended {
  int room;
  const char* why;
};

inline constexpr Unmended kUnmended[] = {
    {514,
     "he arrives on the still block inside the shut middle gate (20, 29), as the set-up places it: its knock-back "
     "holds him there until he recovers from it with DASH and steers out, which the model does not do"},
};

inline bool IsUnmended(int room) {
  for (const Unmended& u : kUnmended)
    if (u.room == room) return true;
  return false;
}

}  // namespace roomtest
