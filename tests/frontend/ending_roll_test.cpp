// Endings 1-5 on the whole program: from the set-up to the return to the
// title, with scripted keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/savedata/config_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/session_globals.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite_draw.h"
#include "frontend/ending/ending_scenes.h"
#include "game/app/scenes.h"
#include "tests/support/game_program.h"
#include "tests/support/keys.h"

namespace test {
namespace {

constexpr int kDikDash = 0x2E;  // C
constexpr int kMaxRollFrames = 20000;

class EndingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.start()); }

  // The set-up frame of ending n; the roll runs next.
  void enterEnding(int32_t n) {
    endingRequest = n;
    sceneId = kSceneEndingSetup;
    program.stepFrames(1);
    ASSERT_EQ(sceneId, kSceneEndingRoll);
  }
  // Roll frames until the roll hands over to the title set-up, the key held
  // throughout (0: none); -1 when it never does.
  int rollFrames(int dik = 0) {
    InputScript script;
    if (dik != 0) script.hold(program.framesRun(), kMaxRollFrames, dik);
    const int first = program.framesRun();
    const bool done = program.stepUntil([] { return sceneId != kSceneEndingRoll; }, kMaxRollFrames, script);
    if (!done || sceneId != kSceneTitleSetup) return -1;
    return program.framesRun() - first;
  }

  GameProgram program;
};

TEST_F(EndingTest, EachEndingRollsToTheTitleAndDashKeepsItsStepCount) {
  for (int32_t n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    SaveManager.records[n - 1] = 0;
    enterEnding(n);
    EXPECT_EQ(endingNumber, n);
    EXPECT_EQ(SaveManager.records[n - 1], 1);
    const int plain = rollFrames();
    ASSERT_GT(plain, 720) << "a stand-in script shows at least one block";
    EXPECT_EQ(nobra::SoundGroupVolume[nobra::kSoundGroupMusic], nobra::VolumeFromPercent(ConfigData.bgmVolume))
        << "the title's music must not stay faded out";

    enterEnding(n);
    const int dashed = rollFrames(kDikDash);
    // Ten steps a frame; the last frame returns in whichever step reaches
    // the end, so the same number of steps ran.
    EXPECT_EQ(dashed, (plain + 9) / 10);
  }
}

// Each picture shrinks toward its own point of interest, which stays where
// the settled picture (0.625 of its size, covering the screen) shows it.
// Looked at while the zoom is well under way: once settled, every picture
// covers the screen the same way whatever its point.
TEST_F(EndingTest, EachPictureZoomsTowardItsOwnPoint) {
  struct Case {
    int32_t n;
    float px, py;  // in the 1024 x 768 picture
  };
  const Case cases[] = {{1, 512, 174}, {2, 630, 515}, {3, 799, 237}, {4, 262, 354}, {5, 478, 378}};
  // The quad's corners in the picture, in the order of its vertices.
  const float corners[4][2] = {{0, 0}, {1024, 0}, {0, 768}, {1024, 768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    enterEnding(c.n);
    program.stepFrames(60);
    const nobra::Sprite& picture = nobra::SpritePool[1];
    ASSERT_TRUE(picture.active);
    const float k = picture.scale.x;
    ASSERT_GT(k, 1.2f) << "still zooming";
    for (int v = 0; v < 4; ++v) {
      const nobra::SpriteVertex& at = nobra::SpriteVertices[4 + v];
      EXPECT_NEAR(at.x, 0.625f * c.px + k * (corners[v][0] - c.px), 0.05f) << v;
      EXPECT_NEAR(at.y, 0.625f * c.py + k * (corners[v][1] - c.py), 0.05f) << v;
    }
  }
}

TEST_F(EndingTest, RecordsDisabledStillPlaysButMarksNothing) {
  SaveData.byte(kSaveByteRecordsDisabled) = 1;
  SaveManager.records[1] = 0;
  enterEnding(2);
  EXPECT_EQ(SaveManager.records[1], 0);
  EXPECT_GT(rollFrames(kDikDash), 0);
  EXPECT_EQ(SaveManager.records[1], 0);
}

TEST_F(EndingTest, SetUpHandsOverByEndingNumber) {
  struct Case {
    int32_t request;
    int32_t shown;
    int32_t next;
  };
  // Requests outside 1-6 never come from the game; they show ending 1.
  const Case cases[] = {{6, 6, kSceneFinalEnding}, {9, 1, kSceneEndingRoll}, {-2, 1, kSceneEndingRoll}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    std::fill(std::begin(SaveManager.records), std::end(SaveManager.records), 0);
    endingRequest = c.request;
    sceneId = kSceneEndingSetup;
    program.stepFrames(1);
    EXPECT_EQ(sceneId, c.next);
    EXPECT_EQ(endingNumber, c.shown);
    EXPECT_EQ(SaveManager.records[c.shown - 1], 1);
  }
}

TEST_F(EndingTest, EscQuitsInTheFrameItIsHeld) {
  enterEnding(1);
  program.stepFrames(300);
  ASSERT_EQ(sceneId, kSceneEndingRoll);
  InputScript script;
  script.hold(program.framesRun(), 1, kDikEsc);
  program.stepFrames(1, script);
  EXPECT_EQ(sceneId, kSceneQuit);
}

// No script: no blocks, no zoom steps. The picture starts at its final scale
// and the roll goes from its lead-in straight to the closing.
TEST(EndingWithoutScript, StartsAtFinalScaleAndClosesAfterTheLeadIn) {
  GameProgram program;
  program.removeDataFile("story/ed3.sty");
  ASSERT_TRUE(program.start());
  endingRequest = 3;
  sceneId = kSceneEndingSetup;
  program.stepFrames(2);
  const int rollStart = program.framesRun() - 1;
  const nobra::Sprite& picture = nobra::SpritePool[1];
  ASSERT_TRUE(picture.active);
  EXPECT_FLOAT_EQ(picture.scale.x, 0.625f);
  EXPECT_FLOAT_EQ(picture.scale.y, 0.625f);
  // 240 lead-in steps, the read that finds the end, 478 more closing steps.
  EXPECT_TRUE(program.stepUntil([] { return sceneId == kSceneTitleSetup; }, 2000));
  EXPECT_EQ(program.framesRun() - rollStart, 240 + 1 + 478);
}

}  // namespace
}  // namespace test
