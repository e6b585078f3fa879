// The ending roll drawn through the real GL device from the built data set:
// the zooming picture under the white fade-in, a block of text over the
// settled picture, and the closing lines. The random stream is seeded, so
// the flashes fall the same way every run.
#include <gtest/gtest.h>

#include <string>

#include "core/input/buttons.h"
#include "core/scene/scene_state.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "engine/input.h"
#include "frontend/ending/ending_scenes.h"
#include "game/app/scenes.h"
#include "tests/render/render_fixture.h"

namespace {

class EndingRender : public test::ProgramRender {
 protected:
  void TearDown() override {
    buttonsHeld = 0;
    ProgramRender::TearDown();
  }
  void setUpEnding(int32_t n) {
    endingRequest = n;
    ASSERT_EQ(RunEndingSetup(), kSceneEndingRoll);
  }
  // Roll frames, the buttons held, until done() holds after one.
  template <typename Done>
  void rollUntil(uint32_t held, Done done) {
    buttonsHeld = held;
    for (int i = 0; i < 5000 && !done(); ++i) ASSERT_EQ(RunEndingRoll(), kSceneEndingRoll) << i;
    ASSERT_TRUE(done());
  }
};

TEST_F(EndingRender, TheLeadInZoomsUnderTheWhiteFade) {
  setUpEnding(1);
  rollUntil(0, [] { return sceneFrame == -60; });
  test::expectPicture("ending_lead_in");
}

// The block after the side block, both its lines shown, under the side
// text, over the picture (the stand-in script is short enough that its
// zoom has ended); ending 1 writes in white.
TEST_F(EndingRender, ABlockOfEndingOneUnderItsSideText) {
  setUpEnding(1);
  rollUntil(kButtonDash, [] { return sceneFrame == 0 && STORY_TEXT.lines[1][0] != 0 && STORY_TEXT.talkState >= 250; });
  test::expectPicture("ending_block");
}

// Endings 2-5 write their closing lines in black, each over its own
// settled picture.
TEST_F(EndingRender, TheClosingLinesOfEndingsTwoToFive) {
  for (int32_t n = 2; n <= 5; ++n) {
    setUpEnding(n);
    rollUntil(kButtonDash, [] { return sceneFrame >= 1120; });
    test::expectPicture("ending_closing_" + std::to_string(n));
  }
}

}  // namespace

// The final ending in one run, drawn only at the frames looked at: the
// stars and the two figures over the tall picture, a block of the script
// with its shadow, the second picture cut into waving rows, and the comet's
// flash over the last picture under the typed title.
TEST_F(EndingRender, TheFinalEndingAtFourFrames) {
  endingRequest = 6;
  ASSERT_EQ(RunEndingSetup(), kSceneFinalEnding);
  const std::pair<int32_t, const char*> shots[] = {
      {-100, "final_ending_stars"},
      {1000, "final_ending_roll"},
      {8140, "final_ending_strips"},
      {8700, "final_ending_comet"},
  };
  for (const auto& [frame, name] : shots) {
    while (sceneFrame < frame) {
      drawThisFrame = 0;
      ASSERT_EQ(RunFinalEnding(), kSceneFinalEnding) << sceneFrame;
    }
    drawThisFrame = 1;
    ASSERT_EQ(RunFinalEnding(), kSceneFinalEnding);
    test::expectPicture(name);
  }
}
