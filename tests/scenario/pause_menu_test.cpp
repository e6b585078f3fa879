// The pause menu inside a running game: opened with PAUSE, the equipment
// edited through the keys, and the game going on with what was chosen.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "core/world/session_globals.h"
#include "game/app/pause_menu.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"
#include "tests/support/sound_log.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kDikUp = 0xC8;
constexpr int kDikRight = 0xCD;
constexpr int kDikDown = 0xD0;
constexpr int kDikZ = 0x2C;      // ATTACK
constexpr int kDikX = 0x2D;      // JUMP
constexpr int kDikSpace = 0x39;  // PAUSE
constexpr int kSeCursor = 10;
constexpr int kSeConfirm = 11;

class PauseInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.start());
    program.enterNewGame();
    ASSERT_TRUE(program.stepThroughEntry());
  }
  // One frame with the key down, one with it up (a new press each time).
  void press(int dik) {
    test::InputScript script;
    script.hold(program.framesRun(), 1, dik);
    program.stepFrames(2, script);
  }

  test::GameProgram program;
};

TEST_F(PauseInGame, TheEquipmentEditorChangesWhatTheResumedGameUses) {
  // Two dash pickups, the slide and the stamp found; hover and MORVETALNA not.
  for (int32_t pickup : {19, 20, 21, 22}) SaveData.pickupTaken[pickup] = 1;
  program.stepFrames(1);
  ASSERT_EQ(gamePlayer.dashCharges, 0);
  test::SoundLog sounds;

  press(kDikSpace);
  ASSERT_EQ(sceneId, kScenePauseMenu);
  EXPECT_EQ(pauseCursor, 0);
  const uint64_t played = SaveData.playFrames;
  const float x = gamePlayer.x, y = gamePlayer.y;

  press(kDikDown);
  press(kDikZ);
  EXPECT_EQ(pauseCursor, 15) << "the editor opens on EXIT";
  press(kDikDown);
  EXPECT_EQ(pauseCursor, 10) << "from EXIT down to the dash row";
  press(kDikRight);
  press(kDikRight);
  press(kDikRight);  // no third dash pickup: stays at two
  EXPECT_EQ(SaveData.byte(kSaveByteEquipDash1), 1);
  EXPECT_EQ(SaveData.byte(kSaveByteEquipDash2), 1);
  EXPECT_EQ(SaveData.byte(kSaveByteEquipDash3), 0);
  EXPECT_EQ(gamePlayer.dashCharges, 2);

  press(kDikDown);
  EXPECT_EQ(pauseCursor, 11);
  press(kDikRight);
  EXPECT_EQ(SaveData.byte(kSaveByteEquipSlide), 1);
  press(kDikDown);
  EXPECT_EQ(pauseCursor, 12);
  press(kDikRight);
  press(kDikLeft);
  EXPECT_EQ(SaveData.byte(kSaveByteEquipStamp), 0);
  press(kDikDown);
  EXPECT_EQ(pauseCursor, 15) << "the hover and MORVETALNA rows are skipped";
  press(kDikUp);
  EXPECT_EQ(pauseCursor, 12);
  EXPECT_EQ(SaveData.byte(kSaveByteEquipHover), 0);
  EXPECT_EQ(SaveData.byte(kSaveByteEquipMorvetalna), 0);

  press(kDikX);  // JUMP backs out to the main page
  EXPECT_EQ(pauseCursor, 1);
  press(kDikUp);
  EXPECT_EQ(sceneId, kScenePauseMenu);
  EXPECT_EQ(SaveData.playFrames, played) << "the world stood still";
  EXPECT_EQ(gamePlayer.x, x);
  EXPECT_EQ(gamePlayer.y, y);
  EXPECT_GE(sounds.starts(kSeCursor), 12);
  EXPECT_EQ(sounds.starts(kSeConfirm), 1);

  press(kDikZ);  // CONTINUE GAME
  EXPECT_EQ(sceneId, kSceneGameFrame);
  EXPECT_GT(SaveData.playFrames, played);
  program.stepFrames(5);
  EXPECT_EQ(gamePlayer.dashCharges, 2) << "the running game keeps the edited equipment";
  EXPECT_EQ(SaveData.byte(kSaveByteEquipSlide), 1);
}

TEST_F(PauseInGame, PauseAgainResumesAndEscQuits) {
  press(kDikSpace);
  ASSERT_EQ(sceneId, kScenePauseMenu);
  press(kDikSpace);
  EXPECT_EQ(sceneId, kSceneGameFrame);
  press(kDikSpace);
  ASSERT_EQ(sceneId, kScenePauseMenu);
  test::InputScript esc;
  esc.hold(program.framesRun(), 1, 0x01);
  program.stepFrames(1, esc);
  EXPECT_EQ(sceneId, kSceneQuit);
}

}  // namespace
