// The Life room (303) drawn by the in-game frame: the board running its
// built-in pattern with a seed pulsing on it, and one frame of the finale's
// tear over the time-stopped board.
#include <gtest/gtest.h>

#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "guardians/life/life_board.h"
#include "guardians/life/life_finale.h"
#include "guardians/life/life_talks.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using LifeRoomRender = test::GameFrameRender;

// The board's left half: the blocks of columns 0-1, gliders two
// generations on, the seed at (16, 1) in its converging ring, the player on
// the floor below.
TEST_F(LifeRoomRender, TheBoardWhileTimeFlows) {
  SaveData.roomId = 303;
  SaveData.saveTileX = 9;
  SaveData.saveTileY = 19;
  SaveData.playFrames = 1;
  // With segment 45 taken the room places no board of its own: this one
  // starts fresh from its pattern after the player has landed.
  SaveData.byte(kSaveBytePickupTaken + 45) = 1;
  play(60);
  auto* board = SpawnObject<OBJ_LIFEGAME>(0.0f, 7.0f);
  ASSERT_TRUE(board && board->alive);
  ASSERT_TRUE(SpawnObject<ENE_LIFEGAME_CREATER>(16, 1, ObjRef::Of(board), 3));
  // The camera held on the board's left half.
  CAMERA_TARGET = {380, 455, -1};
  test::RunGameFrames(18);
  test::expectPicture("life_board_room303");
}

// The tear 125 steps in: the strips narrowed, turned three quarters of
// the way, crossing toward their mirror places, drawn inverted over the
// background turning white.
TEST_F(LifeRoomRender, OneFrameOfTheTear) {
  SaveData.roomId = 303;
  SaveData.saveTileX = 12;
  SaveData.saveTileY = 19;
  SaveData.byte(kSaveByteTimeStop) = 1;
  SaveData.byte(kSaveBytePickupTaken + 43) = 1;
  SaveData.byte(85) = 2;
  play(60);
  // The room's own board and event.
  ASSERT_EQ(test::FindObjects<OBJ_LIFEGAME>().size(), 1u);
  const std::vector<ENE_LIFEGAME2*> events = test::FindObjects<ENE_LIFEGAME2>();
  ASSERT_EQ(events.size(), 1u);
  ENE_LIFEGAME2* event = events[0];
  ASSERT_TRUE(event->alive);
  // As if the player had reached the rift.
  event->counter = 8000;
  drawThisFrame = 0;
  while (event->counter < 9124) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::RunGameFrames(1);
  EXPECT_EQ(captureTarget, 1);
  test::expectPicture("life_tear");
}

}  // namespace
