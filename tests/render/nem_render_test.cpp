// The tree boss grown on the battle map, through the real GL device: the
// core beside the player, its four branches of red, green, blue and yellow
// nodes with their links, in the frame before its first shots.
#include <gtest/gtest.h>

#include "bosses/nem/nem.h"
#include "bosses/nem/nem_child.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using NemRender = test::GameFrameRender;

TEST_F(NemRender, TheGrownTreeOnTheBattleMap) {
  SaveData.roomId = 712;
  SaveData.saveTileX = 20;
  SaveData.saveTileY = 123;
  SaveData.byte(kSaveByteRingBackground) = 1;
  SaveManager.slots[0] = SaveData;
  play(1);
  // The battle map in place and the room's light, as the battle gives them.
  ASSERT_TRUE(gameMap.LoadRoom(713));
  darknessColor = 0xffb0b0b0;
  nobra::SpritePool[1].color = {160 / 255.0f, 224 / 255.0f, 1, 1};
  gamePlayer.x = gamePlayer.hurtProbe.x = 900;
  gamePlayer.y = gamePlayer.hurtProbe.y = 42 * 40 - 34;
  gamePlayer.moveFlags &= ~kMoveFacingLeft;
  gamePlayer.scriptedInput = kScriptedButtons;
  auto* nem = SpawnObject<BOSS_NEM>();
  ASSERT_NE(nem, nullptr);
  CAMERA_TARGET = {nem->x, nem->y + 200, -1};
  for (int i = 0; i < 240; ++i) {
    gamePlayer.life = gamePlayer.lifeMax;
    drawThisFrame = i == 239;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
  EXPECT_EQ(nem->fightPhase, kNemFighting);
  EXPECT_EQ(test::CountObjects<BOSS_NEM_CHILD>(), 60);
  test::expectPicture("nem_grown_tree");
}

}  // namespace
