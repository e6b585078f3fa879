#pragma once
// One row per keyboard key: its DirectInput code, its SDL scancode and a
// short name. Shared by the two lookups in input.cpp and by the tests.
#include <span>

namespace platform::input {

struct DikEntry {
  int dik;
  int sdlScancode;
  const char* name;
};

std::span<const DikEntry> dikTable();

// The DIK code of a Linux input key code (what an X server numbers its keys
// by, less 8), or 0 for a key the table does not hold.
int dikFromLinuxKey(int code);

}  // namespace platform::input
