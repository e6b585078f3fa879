// The final ending on the whole program: its timeline from the set-up to
// the return to the title, drawn on every frame or on one in three, the
// typed titles along the way, ESC, and pictures that fail to load.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/scene/scene_state.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "frontend/ending/ending_scenes.h"
#include "frontend/ending/final_titles.h"
#include "game/app/scenes.h"
#include "platform/crt_random.h"
#include "platform/gfx.h"
#include "tests/support/game_program.h"
#include "tests/support/keys.h"

namespace test {
namespace {

constexpr int kTimelineFrames = 9901;  // -480 to 9420, the returning frame too

// What a frame leaves behind that drawing must not change.
struct FrameState {
  int32_t sceneFrame;
  int32_t talkState;
  int32_t readPos;
  uint32_t rand;
  float figureX, figureY;
  float pictureY;
  bool operator==(const FrameState&) const = default;
};

FrameState StateNow() {
  const nobra::Sprite& figure = nobra::SpritePool[10];
  return {sceneFrame,   STORY_TEXT.talkState, STORY_TEXT.readPos,        platform::crtRandState(),
          figure.pos.x, figure.pos.y,         nobra::SpritePool[1].pos.y};
}

struct TimelineRun {
  int frames = -1;  // frames of scene 11 until it handed over; -1: never
  int presents = 0;
  std::vector<FrameState> states;            // every 50th frame
  std::map<int32_t, std::u16string> titles;  // the typed line by frame
};

// Ending 6 from its set-up to the frame that leaves scene 11, drawing one
// frame in `drawEvery` (0: the pacing decides).
TimelineRun PlayFinalEnding(GameProgram& program, uint32_t drawEvery) {
  TimelineRun run;
  endingRequest = 6;
  sceneId = kSceneEndingSetup;
  program.stepFrames(1);
  EXPECT_EQ(sceneId, kSceneFinalEnding);
  frameRateSetting = drawEvery;
  const int presentsBefore = platform::gfx::headless::presentCount();
  for (int n = 1; n <= kTimelineFrames + 10; ++n) {
    const int32_t f = sceneFrame;
    program.stepFrames(1);
    if (n % 50 == 0) run.states.push_back(StateNow());
    if (f >= kTypedTitleFirstDrawn) {
      TypedTitleBuffer line;
      run.titles[f] = std::u16string(ShownTypedTitle(f, STORY_TEXT.talkState, line));
    }
    if (sceneId != kSceneFinalEnding) {
      run.frames = n;
      break;
    }
  }
  run.presents = platform::gfx::headless::presentCount() - presentsBefore;
  frameRateSetting = 0;
  return run;
}

class FinalEnding : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.start()); }
  GameProgram program;
};

// Drawn or not, every frame runs the same timeline: the random stream, the
// roll and the sprites go the same way, and only the presents differ.
TEST_F(FinalEnding, RunsItsTimelineToTheTitleWithAndWithoutFrameSkip) {
  platform::crtSrand(7);
  const TimelineRun full = PlayFinalEnding(program, 1);
  EXPECT_EQ(full.frames, kTimelineFrames);
  EXPECT_EQ(sceneId, kSceneTitleSetup);
  EXPECT_EQ(full.presents, kTimelineFrames - 1) << "the returning frame presents nothing";

  platform::crtSrand(7);
  const TimelineRun skipped = PlayFinalEnding(program, 3);
  EXPECT_EQ(skipped.frames, kTimelineFrames);
  EXPECT_NEAR(skipped.presents, kTimelineFrames / 3, 1);
  ASSERT_EQ(skipped.states.size(), full.states.size());
  for (size_t i = 0; i < full.states.size(); ++i) {
    SCOPED_TRACE(full.states[i].sceneFrame);
    EXPECT_EQ(skipped.states[i], full.states[i]);
  }

  // The typed titles at the frames where they change.
  const std::pair<int32_t, std::u16string> snapshots[] = {
      {8121, u""},  // no cursor before 8200
      {8200, u"_"},
      {8216, u""},  // blinking while nothing is left to type
      {8300, u"_"},
      {8309, u"_"},
      {8310, u"M_"},
      {8325, u"Mo_"},
      {8504, u"MorveTalna En_"},
      {8505, u"MorveTalna End"},  // complete, blinking (8505 & 16)
      {8512, u"MorveTalna End_"},
      {8640, u"MorveTalna En_"},
      {8660, u"MorveTalna E_"},
      {8680, u"MorveTalna E_"},  // the shorter text is complete: blinking
      {8688, u"MorveTalna E"},
      {8800, u"MorveTalna No_"},
      {8880, u"MorveTalna Nobr.._"},
      {8900, u"MorveTalna Nobr..._"},
      {8912, u"MorveTalna Nobr..."},
      {9000, u"MorveTalna Nobr..._"},
      {9007, u"MorveTalna Nobr..._"},
      {9024, u"MorveTalna Nobr..."},  // the cursor is gone
      {9419, u"MorveTalna Nobr..."},
  };
  for (const auto& [f, text] : snapshots) {
    SCOPED_TRACE(f);
    ASSERT_TRUE(full.titles.contains(f));
    EXPECT_EQ(full.titles.at(f), text);
    EXPECT_EQ(skipped.titles.at(f), text);
  }
}

TEST_F(FinalEnding, EscQuitsInTheFrameItIsHeld) {
  endingRequest = 6;
  sceneId = kSceneEndingSetup;
  program.stepFrames(1 + 500);
  ASSERT_EQ(sceneId, kSceneFinalEnding);
  InputScript script;
  script.hold(program.framesRun(), 1, kDikEsc);
  program.stepFrames(1, script);
  EXPECT_EQ(sceneId, kSceneQuit);
}

bool FiniteDef(int32_t index) {
  for (const nobra::SpriteVertex& v : nobra::SpriteDefTable[static_cast<size_t>(index)].vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.u) || !std::isfinite(v.v)) return false;
  return true;
}

// Without its pictures the ending shows stars, figures and text on black:
// the definitions cut from the empty slots hold no infinities, and the
// figures, children of a picture that never came, are gone.
TEST(FinalEndingWithoutPictures, RunsToTheTitle) {
  GameProgram program;
  for (const char* name : {"pic/ed6.spd", "pic/ed6b.spd", "pic/ed6c.spd", "pic/ed6d.spd"}) program.removeDataFile(name);
  ASSERT_TRUE(program.start());
  endingRequest = 6;
  sceneId = kSceneEndingSetup;
  program.stepFrames(2);
  EXPECT_FALSE(nobra::SpritePool[1].active);
  EXPECT_FALSE(nobra::SpritePool[10].active);
  ASSERT_TRUE(program.stepUntil([] { return sceneFrame > 8300; }, kTimelineFrames));
  for (int32_t def : {510, 511, 530, 1009}) {
    SCOPED_TRACE(def);
    EXPECT_TRUE(FiniteDef(def));
  }
  EXPECT_TRUE(program.stepUntil([] { return sceneId != kSceneFinalEnding; }, kTimelineFrames));
  EXPECT_EQ(sceneId, kSceneTitleSetup);
}

}  // namespace
}  // namespace test
