// The program from its first frame to the stand-in title and into a new game.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "game/app/scenes.h"
#include "platform/window.h"
#include "tests/support/game_program.h"

namespace {

constexpr int kDikZ = 0x2C;  // ATTACK by default

TEST(Scenario, OpeningReachesTheTitleAndAttackStartsANewGame) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  EXPECT_EQ(program.stepFrames(181), 181);
  EXPECT_EQ(sceneId, kSceneTitleSetup);
  program.stepFrames(30);
  EXPECT_EQ(sceneId, kSceneTitleMenu);
  EXPECT_TRUE(platform::window::recordedBoxes().empty());

  test::InputScript attack;
  attack.hold(program.framesRun(), 1, kDikZ);
  program.stepFrames(1, attack);
  EXPECT_EQ(sceneId, kSceneEnterGame);
  EXPECT_EQ(currentArchive, 0);
  EXPECT_EQ(SaveData.inUse, 1);
  EXPECT_EQ(SaveData.roomId, 100);
  EXPECT_EQ(SaveManager.slots[0].inUse, 1);
  EXPECT_EQ(SaveManager.totalFrames, 212u);
}

}  // namespace
