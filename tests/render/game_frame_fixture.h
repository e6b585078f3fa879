#pragma once
// In-game frames drawn through the real GL device: the program's own display
// set-up, pictures and sprites from the built data set, a new game in
// archive 0, the scenes called directly (no frame pacing).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/render/render_fixture.h"

namespace test {

class GameFrameRender : public ProgramRender {
 protected:
  void SetUp() override;

  // The entry and n game frames, the last one drawn.
  void play(int frames);
  // The same in a game of room `room` resumed at its save tile (x, y).
  void playFrom(int32_t room, int32_t tileX, int32_t tileY, int frames);
};

// n game frames, the last one drawn.
void RunGameFrames(int frames);

// One game frame with these buttons held (pressed where they were not
// before), drawn when asked.
void RunFrameHolding(uint32_t held, bool draw = false);

}  // namespace test
