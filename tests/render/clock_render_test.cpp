// The clock face of room 117 in ordinary play: twelve numerals, the nine
// faint gear rows and the two lit hands, the camera held on the ring's
// middle, the room's door beside it.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/obj_table.h"
#include "game/app/scenes.h"
#include "objects/obj_clock.h"
#include "objects/obj_door.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

using ClockRender = test::GameFrameRender;

TEST_F(ClockRender, TheClockFaceShowsThePlayTime) {
  SaveData.roomId = 117;
  SaveData.saveTileX = 10;
  SaveData.saveTileY = 14;
  // Ten past two: the long hand a sixth of the way round from the top.
  SaveData.playFrames = 2 * 720 + 120;
  SaveManager.slots[0] = SaveData;
  play(2);
  auto* door = SpawnObject<OBJ_DOOR>(1.0f, 12.0f, 1, 118, 1.0f, 1.0f, 3, 1);
  auto* clock = SpawnObject<OBJ_CLOCK>(ObjRef::Of(door));
  ASSERT_TRUE(door && clock && clock->alive);
  for (int i = 0; i < 12; ++i) {
    drawThisFrame = i == 11;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
  test::expectPicture("clock_room117");
}

}  // namespace
