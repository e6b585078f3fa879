// Stage objects of the later stages beside the start of room 100, drawn by
// the in-game frame: an upright and a lying glass panel, a needle, vanishing
// floors continuing the start floor, a block of extending floor, the warp
// switch switched on, and the caution sign popped up over the player.
#include <gtest/gtest.h>

#include "core/map/map_hooks.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "objects/obj_banishfloor.h"
#include "objects/obj_caution.h"
#include "objects/obj_exfloor.h"
#include "objects/obj_glassroad.h"
#include "objects/obj_warpswitch.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/attack_spawner.h"

namespace {

using LaterStageObjectsRender = test::GameFrameRender;

TEST_F(LaterStageObjectsRender, GlassNeedleFloorsWarpSwitchAndCaution) {
  play(60);
  SaveData.byte(kSaveByteWarpSwitchOn) = 1;
  auto* ctrl = SpawnObject<OBJ_GLASSROAD_CTRL>();
  ASSERT_NE(ctrl, nullptr);
  ASSERT_NE(SpawnObject<OBJ_GLASSROAD>(30.0f, 34.0f, ctrl->tableSlot), nullptr);
  ASSERT_NE(SpawnObject<OBJ_GLASSROAD_V>(22.0f, 32.5f, ctrl->tableSlot), nullptr);
  mapHooks.createCellObject(98, 22, 36);
  auto* group = SpawnObject<OBJ_BANISHFLOOR_CTRL>();
  for (const float column : {19.0f, 20.0f})
    ASSERT_NE(SpawnObject<OBJ_BANISHFLOOR>(column, 37.0f, 0, 0.0f, 0.0f, group->tableSlot, -1, 0, uint8_t{0}), nullptr);
  ASSERT_NE(SpawnObject<OBJ_EXFLOOR>(27.5f, 34.5f, 0.0f, 0.0f, 2, 2, kPushAbove, 0), nullptr);
  ASSERT_NE(SpawnObject<OBJ_WARPSWITCH>(24.0f, 33.0f), nullptr);
  ASSERT_NE(SpawnObject<OBJ_CAUTION>(25.0f, 34.0f, 23.0f, 35.0f, 4.0f, 2.0f, 1), nullptr);
  drawThisFrame = 0;
  for (int i = 0; i < 24; ++i) {
    drawThisFrame = i == 23;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
  test::expectPicture("later_stage_objects_room100");
}

// Both kinds of panel struck by a sun blast: cracked half-way through the
// break, then bursting into tumbling shards.
TEST_F(LaterStageObjectsRender, GlassCracksAndShatters) {
  play(60);
  auto* ctrl = SpawnObject<OBJ_GLASSROAD_CTRL>();
  ASSERT_NE(ctrl, nullptr);
  ASSERT_NE(SpawnObject<OBJ_GLASSROAD>(27.0f, 34.0f, ctrl->tableSlot), nullptr);
  ASSERT_NE(SpawnObject<OBJ_GLASSROAD_V>(22.0f, 32.5f, ctrl->tableSlot), nullptr);
  ASSERT_NE(test::SpawnAttack({.kind = kAttackSunBlast, .x = gamePlayer.x, .y = gamePlayer.y, .frames = 2}), nullptr);
  const auto runUntil = [&](auto done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      drawThisFrame = 0;
      ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
    }
    ASSERT_TRUE(done());
  };
  runUntil([&] { return ctrl->state == kGlassBreaking && ctrl->counter == 30; });
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("later_stage_glass_cracked");

  runUntil([&] { return ctrl->state == kGlassBroken; });
  drawThisFrame = 0;
  for (int i = 0; i < 7; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("later_stage_glass_shattered");
}

}  // namespace
