#include "game/app/frame_skip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the rule over a sequence ('o' on time, 'l' late) and returns which
// frames draw ('D' or '.').
std::string run(uint32_t setting, uint32_t& counter, const std::string& timing) {
  std::string out;
  for (char t : timing) out += NextFrameDraws(setting, counter, t == 'o') ? 'D' : '.';
  return out;
}

TEST(FrameSkip, RuleTable) {
  const struct {
    uint32_t setting;
    uint32_t counter;
    const char* timing;
    const char* draws;
  } cases[] = {
      {kFrameRateFull, 0, "ollol", "DDDDD"},   {kFrameRateHalf, 0, "oooooo", "D.D.D."},
      {kFrameRateHalf, 1, "llll", ".D.D"},     {kFrameRateThird, 0, "ooooooo", "D..D..D"},
      {kFrameRateAuto, 0, "oooo", "DDDD"},     {kFrameRateAuto, 0, "llllll", "..D..D"},
      {kFrameRateAuto, 0, "llolll", "..DD.."},
  };
  for (const auto& c : cases) {
    uint32_t counter = c.counter;
    EXPECT_EQ(run(c.setting, counter, c.timing), c.draws) << "setting " << c.setting << " " << c.timing;
  }
}

TEST(FrameSkip, SwitchingTheSettingKeepsTheCounter) {
  uint32_t counter = 0;
  run(kFrameRateFull, counter, "ooo");  // counter 3
  EXPECT_EQ(counter, 3u);
  EXPECT_EQ(run(kFrameRateHalf, counter, "oooo"), ".D.D") << "the odd counter carries over";
  EXPECT_EQ(run(kFrameRateAuto, counter, "ol"), "D.") << "AUTO leaves the counter on time, steps it when late";
  EXPECT_EQ(counter, 8u);
}

}  // namespace
