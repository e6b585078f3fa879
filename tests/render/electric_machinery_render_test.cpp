// The electric machinery and the darkness of the tower's middle rooms, put
// down beside the start of room 100 and drawn by the in-game frame.
#include <gtest/gtest.h>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "objects/obj_darkzone.h"
#include "objects/obj_dashseal.h"
#include "objects/obj_eleswitch.h"
#include "objects/obj_elewall.h"
#include "objects/obj_emitter.h"
#include "objects/obj_floor.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

using ElectricMachineryRender = test::GameFrameRender;

// A room without power under its dark zone: the darkness layer with the
// player's light and a lamp three tiles to his right.
TEST_F(ElectricMachineryRender, Room100DarkZoneWithTwoLights) {
  play(58);
  SaveData.byte(kSaveBytePowerOn) = 0;
  ASSERT_NE(SpawnObject<OBJ_DARKZONE>(), nullptr);
  const int32_t lamp = nobra::FindFreeSprite(kLightSpriteFirst, kLightSpriteEnd);
  const RingPoint at = gameMap.ProjectToRing(gamePlayer.x + 120, gamePlayer.y);
  nobra::CurrentPos = {at.screenX, at.screenY, 0.1f};
  nobra::InitSpriteAt(lamp, kDefLight, 0, 1);
  nobra::SpritePool[lamp].scale = {at.scale, at.scale};
  SetAdditive(nobra::SpritePool[lamp]);
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  EXPECT_EQ(darknessOn, 1);
  test::expectPicture("game_frame_room100_dark_zone");
}

// The electric machinery around the start with the power on: a moving floor
// and a floor wall, an electric wall hanging from row 34, an emitter firing
// its beam onto the start floor, the power switch with its arcs, and a dash
// seal's pattern.
TEST_F(ElectricMachineryRender, Room100ElectricMachinery) {
  play(30);
  SaveData.byte(kSaveBytePowerOn) = 1;
  ASSERT_NE(SpawnObject<OBJ_FLOOR>(19.0f, 37.0f, -2.0f, 0.0f, 2, uint8_t{1}, 4), nullptr);
  ASSERT_NE(SpawnObject<OBJ_FLOORWALL>(31.0f, 37.0f, 0.0f, 0.0f, 3, uint8_t{0}, 0), nullptr);
  ASSERT_NE(SpawnObject<OBJ_ELEWALL>(21.0f, 34.0f, 0, 2, uint8_t{0}), nullptr);
  ASSERT_NE(SpawnObject<ENE_ELELINER>(23.0f, 34.0f), nullptr);
  ASSERT_NE(SpawnObject<OBJ_ELESWITCH>(28.0f, 35.0f, ObjRef()), nullptr);
  ASSERT_NE(SpawnObject<OBJ_DASHSEAL>(25.0f, 33.0f, 2.0f, 3.0f), nullptr);
  drawThisFrame = 0;
  for (int i = 0; i < 19; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("game_frame_room100_electric");
}

}  // namespace
