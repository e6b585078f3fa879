#pragma once
// In-game frames drawn through the real GL device: the program's own display
// set-up, pictures and sprites from the built data set, a new game in
// archive 0, the scenes called directly (no frame pacing).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace test {

class GameFrameRender : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The entry and n game frames, the last one drawn.
  void play(int frames);

 private:
  std::filesystem::path previousRoot_;
};

// One game frame with these buttons held (pressed where they were not
// before), drawn when asked.
void RunFrameHolding(uint32_t held, bool draw = false);

}  // namespace test
