#pragma once
// Scenarios of the player's attacks: a new game in room 100 of the stand-in
// data set, entered and come down onto the start floor, two tiles left of
// the room's breakable chip (27, 36), which stands closed.
#include <gtest/gtest.h>

#include "core/map/map_chip.h"
#include "tests/support/game_program.h"

namespace test {

constexpr int32_t kRoom100ChipColumn = 27;
constexpr int32_t kRoom100ChipRow = 36;

class Room100Start : public ::testing::Test {
 protected:
  void SetUp() override;
  // A key held for `frames` frames from the next frame (plus `after`).
  InputScript holdFromNow(int frames, int dik, int after = 0) const;
  bool chipOpen() const { return (chip->flags & CHIP_OPENED) != 0; }
  bool runUntilChipOpens(int maxFrames);

  GameProgram program;
  MAP_CHIP* chip = nullptr;
};

}  // namespace test
