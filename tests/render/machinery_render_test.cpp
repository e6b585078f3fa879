// The machinery's room (407) drawn by the in-game frame: the Life grid
// spreading from its four seed cells, a ring of flashes round the ring
// plane with the cells the seeds marked glowing inside it.
#include <gtest/gtest.h>

#include "bosses/machinery/machinery_grid.h"
#include "bosses/machinery/machinery_guardians.h"
#include "bosses/machinery/machinery_parts.h"
#include "bosses/machinery/machinery_shield.h"
#include "bosses/machinery/machinery_sword.h"
#include "bosses/machinery/machinery_swords.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "platform/crt_random.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

using MachineryRender = test::GameFrameRender;

// Thirty frames into the spread from the cells at columns 48-49, rows 8-9:
// a diamond of flashes fifteen cells out, and three cells born inside it.
TEST_F(MachineryRender, TheGridMidSpread) {
  SaveData.roomId = 407;
  SaveData.saveTileX = 22;
  SaveData.saveTileY = 13;
  play(60);
  DefineMachinerySprites();
  auto* board = SpawnObject<BOSS_MACHINERY_LIFEGAME>();
  ASSERT_TRUE(board && board->alive);
  for (int c : {48, 49})
    for (int r : {8, 9}) board->MarkCell(c, r, kCellFlash);
  for (int c : {44, 45, 46}) board->MarkCell(c, 12, kCellBorn);
  board->state = kGridSpreading;
  CAMERA_TARGET = {980, 300, -1};
  test::RunGameFrames(30);
  test::expectPicture("machinery_grid_spread");
}

// The double slash with its pieces apart: the captured room cut along a
// slanted line from top to bottom and one from side to side, the cuts lit,
// the four pieces slid 10 units along them.
TEST_F(MachineryRender, TheScreenCutByTheDoubleSlash) {
  SaveData.roomId = 407;
  SaveData.saveTileX = 22;
  SaveData.saveTileY = 13;
  play(60);
  platform::crtSrand(11);
  auto* sword = SpawnObject<OBJ_STATUS>();
  ASSERT_TRUE(SpawnObject<BOSS_MACHINERY_S_DSLASH>(ObjRef::Of(sword)));
  test::RunGameFrames(62);
  test::expectPicture("machinery_double_slash");
}

// Both guardians appeared: the sword bearer in the frame of its swing down,
// the sixteen bluish afterimages of the sweep behind the blade, and the
// shield bearer with three plates half unfolded on their ellipse.
TEST_F(MachineryRender, TheGuardiansWithTheSwordMidSweep) {
  SaveData.roomId = 407;
  SaveData.saveTileX = 22;
  SaveData.saveTileY = 13;
  play(60);
  DefineMachinerySprites();
  auto* swordBearer = SpawnObject<BOSS_MACHINERY_SWORDMAN>(820.0f, 380.0f);
  auto* shieldBearer = SpawnObject<BOSS_MACHINERY_GUARDMAN>(1000.0f, 380.0f);
  ASSERT_TRUE(swordBearer && shieldBearer);
  swordBearer->state = shieldBearer->state = kGuardianAppearing;
  test::RunGameFrames(40);
  BOSS_MACHINERY_SWORDMAN_SWORD* sword = swordBearer->sword();
  BOSS_MACHINERY_GUARDMAN_SHILEDCORE* core = shieldBearer->core();
  ASSERT_TRUE(sword && core);
  core->command = kCoreUnfoldGuards;
  core->counter = 0;
  test::RunGameFrames(90);
  sword->command = kSwordSwingDown;
  sword->counter = 56;
  CAMERA_TARGET = {910, 420, -1};
  test::RunGameFrames(6);
  test::expectPicture("machinery_guardians_sweep");
}

}  // namespace
