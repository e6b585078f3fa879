// A game that ends: a death in the collapse leads through the game over to
// ending 1, whose roll runs to the title's menu.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/scene/scene_state.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"

namespace {

constexpr int kEntryFrames = 46;
constexpr int kDikDash = 0x2E;  // C

TEST(EndingFromGame, ADeathInTheCollapseRollsEndingOneBackToTheTitle) {
  test::GameProgram game;
  ASSERT_TRUE(game.start());
  game.enterNewGame();
  game.stepFrames(kEntryFrames);
  ASSERT_EQ(sceneId, kSceneGameFrame);
  SaveManager.records[0] = 0;
  SaveData.byte(80) = SaveData.byte(81) = 1;  // the collapse is under way
  gamePlayer.life = 0;

  ASSERT_TRUE(game.stepUntil([] { return sceneId == kSceneEndingRoll; }, 400));
  EXPECT_EQ(SaveManager.records[0], 1);

  test::InputScript dash;
  dash.hold(game.framesRun(), 2000, kDikDash);
  ASSERT_TRUE(game.stepUntil([] { return sceneId != kSceneEndingRoll; }, 2000, dash));
  EXPECT_EQ(sceneId, kSceneTitleSetup);
  game.stepFrames(1);
  EXPECT_EQ(sceneId, kSceneTitleMenu);
}

}  // namespace
