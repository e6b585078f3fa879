// The stage-5 rooms played through the main loop: room 506's colour gates as
// its switches are struck.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/world/obj_table.h"
#include "enemies/pak.h"
#include "game/app/scenes.h"
#include "objects/obj_colorswitch.h"
#include "player/my_status.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr float TileCentre(double t) { return static_cast<float>(t * 40 + 20); }

// Each slash at the first controller's switch at (17, 35) moves that
// controller on by one, so its sixteen gates swap between the lines open in
// state 0 and those open in state 1; the other controllers' gates stay as
// they are, the fourth's shut for good.
TEST(Stage5Scenario, Room506sSwitchStruckEightTimesSwapsOnlyItsOwnGates) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  // Under the switch, on the lower corridor's floor.
  program.enterNewGame(506, 17, 37);
  ASSERT_TRUE(program.stepThroughEntry());
  ASSERT_EQ(sceneId, kSceneGameFrame);
  // The slashes follow the player: the paks' needles must not knock him away.
  for (ENE_PAK* pak : test::FindObjects<ENE_PAK>()) pak->alive = 0;

  const std::vector<OBJ_SWITCH2_CTR*> controllers = test::FindObjects<OBJ_SWITCH2_CTR>();
  ASSERT_EQ(controllers.size(), 4u);
  std::map<const OBJ_SWITCH2_CTR*, std::vector<OBJ_GATE2*>> gatesOf;
  for (OBJ_GATE2* g : test::FindObjects<OBJ_GATE2>())
    gatesOf[static_cast<const OBJ_SWITCH2_CTR*>(OBJ_TABLE[static_cast<size_t>(g->controllerIndex)])].push_back(g);
  ASSERT_EQ(gatesOf[controllers[0]].size(), 16u);
  ASSERT_EQ(gatesOf[controllers[3]].size(), 8u);

  const auto expectGates = [&](int32_t firstState) {
    for (size_t c = 0; c < controllers.size(); ++c) {
      const int32_t state = c == 0 ? firstState : 0;
      EXPECT_EQ(controllers[c]->state, state) << "controller " << c;
      for (const OBJ_GATE2* g : gatesOf[controllers[c]])
        EXPECT_EQ(g->open(), g->openState == state) << "controller " << c << ", gate at " << g->x << ", " << g->y;
    }
  };
  program.stepFrames(2);
  expectGates(0);
  for (int hit = 1; hit <= 8; ++hit) {
    SCOPED_TRACE(hit);
    ASSERT_NE(test::SpawnAttack({kAttackSlash, TileCentre(17), TileCentre(35), 30, 30, 4}), nullptr);
    // The strike, then the switch's rest for the slash's re-hit interval.
    program.stepFrames(16);
    expectGates(hit % 2);
  }
}

}  // namespace
