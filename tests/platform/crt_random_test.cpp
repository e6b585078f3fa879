/*
 * Pins the generator's output for two seeds, its 32-bit state step and value range, and the
 * process-wide stream, whose state can be copied into a separate generator that continues
 * identically.
 */
#include "platform/crt_random.h"

#include <gtest/gtest.h>

namespace {

TEST(CrtRandom, MatchesTheRuntimeSequences) {
  struct Case {
    uint32_t seed;
    int expected[5];
  };
  const Case cases[] = {
      {1, {41, 18467, 6334, 26500, 19169}},
      {0, {38, 7719, 21238, 2437, 8855}},
  };
  for (const Case& c : cases) {
    platform::crtSrand(c.seed);
    for (int v : c.expected) EXPECT_EQ(platform::crtRand(), v) << "seed " << c.seed;
  }
}

TEST(CrtRandom, StateWrapsModulo32BitsAndStaysInRange) {
  platform::CrtRandom r;
  r.seed(0xFFFFFFFFu);
  int v = r.next();
  // The seed acts as -1 in unsigned arithmetic: the state becomes 2531011 - 214013 = 2316998, and
  // the value is 2316998 >> 16 = 35.
  EXPECT_EQ(r.state, 0xFFFFFFFFu * 214013u + 2531011u);
  EXPECT_EQ(v, static_cast<int>((r.state >> 16) & 0x7FFF));
  for (int i = 0; i < 100000; ++i) {
    int x = r.next();
    ASSERT_GE(x, 0);
    ASSERT_LE(x, platform::kCrtRandMax);
  }
}

TEST(CrtRandom, ProcessStreamIsOneSharedSequence) {
  platform::crtSrand(1);
  platform::crtRand();
  platform::CrtRandom copy;
  copy.state = platform::crtRandState();
  EXPECT_EQ(platform::crtRand(), 18467);
  EXPECT_EQ(copy.next(), 18467);
}

}  // namespace
