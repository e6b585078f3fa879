// A reward test's one liberty: where the boss dies. The dying boss is held
// at a chosen place, so that its reward falls there; where the reward first
// appears is noted, to show that the liberty took.
#pragma once

#include <cstdint>

#include "objects/item_pickups.h"
#include "tests/support/object_probe.h"

namespace test {

template <class Boss>
class RewardFall {
 public:
  RewardFall(int pickupIndex, uint8_t dyingPhase, float x, float y)
      : pickupIndex_(pickupIndex), dyingPhase_(dyingPhase), x_(x), y_(y) {}

  // Once a frame, after the world moved.
  void operator()() {
    for (Boss* boss : FindObjects<Boss>())
      if (boss->fightPhase == dyingPhase_) {
        boss->x = x_;
        boss->y = y_;
      }
    if (seen) return;
    for (ITEM_SEGMENT* segment : FindObjects<ITEM_SEGMENT>())
      if (segment->pickupIndex == pickupIndex_) {
        seen = true;
        seenX = segment->x;
        seenY = segment->y;
      }
  }

  bool seen = false;
  float seenX = 0, seenY = 0;

 private:
  int pickupIndex_;
  uint8_t dyingPhase_;
  float x_, y_;
};

}  // namespace test
