#pragma once
// Scenarios that walk a room's doors in a running game: start a new game
// standing in one door, go through it with its key and land standing on
// the partner door of the room behind it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/game_program.h"

namespace test {

constexpr int kDikUp = 0xC8;
constexpr int kDikDown = 0xD0;

// A door's room and tile: where a new game starts, or where the player lands.
struct DoorEnd {
  int room;
  int tileX, tileY;
};

class DoorWalk : public ::testing::Test {
 protected:
  // A new game standing at the door's tile, these bytes of the game's record
  // set before the room is built.
  void StartAt(const DoorEnd& d, const std::vector<int>& setBytes = {});
  // Stands still on the door's floor, enters it with its key and lands on
  // the other end, standing there a moment later.
  void GoThrough(int key, const DoorEnd& to);
  // A new game on `from` (these bytes set) goes through its door, entered
  // with UP when `up`, onto `to`; when `back`, through the far door again
  // onto `from`. The program is gone afterwards.
  void GoThereAndBack(const DoorEnd& from, bool up, const DoorEnd& to, bool back,
                      const std::vector<int>& setBytes = {});

  std::unique_ptr<GameProgram> program;
};

}  // namespace test
