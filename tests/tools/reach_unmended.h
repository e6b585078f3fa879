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
    {118, "neither door from 106 nor 500 reaches the other (riding floors not in the model yet)"},
    {320, "from the door from 310 the gate band is not crossed in the time its switches give: no way on below it"},
    {502, "the doors to 522 and 517 cannot be reached from the door from 503 in any state its switches give"},
    {506,
     "from the door from 507 at (42, 44) the other ways out cannot be reached (riding floors not in the model yet)"},
    {507, "the warps from 506 land where the other ways out cannot be reached"},
    {508, "the doors to 505 and 509 cannot be reached from the door from 507 (riding floors not in the model yet)"},
    {509, "the doors to 517 and 508 cannot be reached from the door from 506 (riding floors not in the model yet)"},
    {513,
     "the doors at (1, 94) and (1, 4) cannot be reached from the door from 512 (riding floors not in the model yet)"},
    {514,
     "the door to 515 opens only after a whole-screen attack, and the still blocks he climbs by are floors "
     "(neither in the model yet)"},
    {516,
     "the door to 515 at (8, 4) and the save point at (15, 4) cannot be reached from the door from 511 with its gates"},
    {522, "the door to 502 at (28, 8) cannot be reached (riding floors not in the model yet)"},
    {706, "the shaft's foot, whence the lift carries him up, is a dead end on foot (the lift is not in the model yet)"},
    {707, "the warp to 708 at (2, 13) cannot be reached (rising floors not in the model yet)"},
    {708,
     "he comes in on the start floor, whose shaft is walled, and it carries him up (rising floors not in the model "
     "yet)"},
};

inline bool IsUnmended(int room) {
  for (const Unmended& u : kUnmended)
    if (u.room == room) return true;
  return false;
}

}  // namespace roomtest
