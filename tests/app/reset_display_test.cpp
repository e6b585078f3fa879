// A change of window mode or a lost device: window, device, pictures back.
#include <gtest/gtest.h>

#include "core/resources/texture_slots.h"
#include "engine/graphics.h"
#include "game/app/display.h"
#include "platform/gfx.h"
#include "platform/window.h"
#include "tests/support/game_program.h"

namespace {

namespace headless = platform::gfx::headless;

TEST(ResetDisplay, TakesTheNewModeAndReloadsTheBasePictures) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.stepFrames(2);
  const int resets = headless::resetCount();

  ASSERT_TRUE(ResetDisplay(2));
  int w = 0, h = 0;
  platform::window::drawableSize(w, h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(clientWidth, 800);
  EXPECT_EQ(headless::resetCount(), resets + 1);
  // The logical screen stays 640 x 480 whatever the window.
  EXPECT_EQ(nobra::Graphics.screenSize[0], 640u);
  EXPECT_EQ(nobra::Graphics.screenSize[1], 480u);
  EXPECT_NE(nobra::Graphics.textureSlots[kSlotTitle].texture, 0u);
  EXPECT_NE(nobra::Graphics.fontSlot.texture, 0u);
  EXPECT_TRUE(nobra::Graphics.blendCache.alphaBlendOn);

  ASSERT_TRUE(ResetDisplay(1));
  platform::window::drawableSize(w, h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  // The program goes on drawing after both resets.
  EXPECT_EQ(program.stepFrames(3), 3);
}

TEST(ResetDisplay, FailedDeviceResetReportsFalse) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  headless::failResets(100);
  EXPECT_FALSE(ResetDisplay(1));
  headless::failResets(0);
  EXPECT_TRUE(ResetDisplay(1));
}

}  // namespace
