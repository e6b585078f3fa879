/*
 * Checks how long the frame wait holds a caller back, using a clock the tests set themselves. Time
 * moves here through `advanceMs` or the waiting itself, so differences in `nowMs` measure the
 * pacer alone. Each test starts from a reset pacer and spends its first wait on opening the window
 * before it measures.
 */
#include <gtest/gtest.h>

#include "engine/input.h"
#include "platform/clock.h"
#include "tests/support/headless_platform.h"

namespace {

class FramePacer : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::setMs(100000);
    nobra::TargetFps = 60;
    nobra::ResetFramePacer();
  }
  test::HeadlessPlatform env;
};

TEST_F(FramePacer, ReleasesThirtyFramesPerHalfSecond) {
  nobra::WaitFrame();  // the first frame opens a window and is late
  uint32_t start = platform::clock::nowMs();
  int released = 0;
  while (platform::clock::nowMs() - start < 500) {
    EXPECT_TRUE(nobra::WaitFrame());
    ++released;
  }
  EXPECT_NEAR(released, 30, 1);
  for (int i = 0; i < 60; ++i) nobra::WaitFrame();
  EXPECT_NEAR(nobra::MeasuredFps, 60.0f, 2.5f);
}

TEST_F(FramePacer, LateFrameReturnsAtOnceAndTheNextSlotCountsFromThen) {
  nobra::WaitFrame();
  nobra::WaitFrame();
  uint32_t before = platform::clock::nowMs();
  platform::clock::advanceMs(100);  // the scene took far too long
  EXPECT_FALSE(nobra::WaitFrame());
  EXPECT_EQ(platform::clock::nowMs(), before + 100) << "a late frame does not wait";
  uint32_t late = platform::clock::nowMs();
  EXPECT_TRUE(nobra::WaitFrame());
  // At 60 frames a second a slot is about 17 ms. Above 0 means no burst to catch up on the lost
  // 100 ms.
  uint32_t gap = platform::clock::nowMs() - late;
  EXPECT_GT(gap, 0u);
  EXPECT_LT(gap, 40u);
}

TEST_F(FramePacer, SlowTargetRateStillPaces) {
  nobra::TargetFps = 2;  // the smallest rate: one frame per window
  nobra::WaitFrame();
  uint32_t start = platform::clock::nowMs();
  for (int i = 0; i < 4; ++i) nobra::WaitFrame();
  // Four frames at 500 ms make 2000 ms; the bound leaves room for one short slot.
  EXPECT_GE(platform::clock::nowMs() - start, 1500u);
}

}  // namespace
