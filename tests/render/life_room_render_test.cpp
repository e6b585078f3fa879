// The Life room (303) drawn by the in-game frame: the board running its
// built-in pattern with a seed pulsing on it, and one frame of the finale's
// tear over the time-stopped board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/input/buttons.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "game/app/scenes.h"
#include "guardians/life/life_board.h"
#include "guardians/life/life_finale.h"
#include "guardians/life/life_talks.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

class LifeRoomRender : public test::GameFrameRender {
 protected:
  // Room 303 in stopped time with pickup 43 taken, entered on the tile given
  // with the finale at `stage` (save byte 85), `frames` frames on: the
  // room's own event, or null unless it made exactly one.
  ENE_LIFEGAME2* enterStopped(int32_t tileX, int32_t tileY, uint8_t stage, int frames) {
    SaveData.roomId = 303;
    SaveData.saveTileX = tileX;
    SaveData.saveTileY = tileY;
    SaveData.byte(kSaveByteTimeStop) = 1;
    SaveData.byte(kSaveBytePickupTaken + 43) = 1;
    SaveData.byte(85) = stage;
    play(frames);
    const std::vector<ENE_LIFEGAME2*> events = test::FindObjects<ENE_LIFEGAME2>();
    return events.size() == 1 ? events[0] : nullptr;
  }
};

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

// The floor under a point: the top of the first cell at or below it that
// stops the player, or -1 when none does.
float FloorUnder(float x, float y) {
  for (auto row = static_cast<int32_t>(y / 40); row < gameMap.rows; ++row) {
    MapHit hit;
    if (gameMap.QueryMapAtPoint(hit, x, static_cast<float>(row * 40 + 20), CHIP_PLAYER).chip) return row * 40.0f;
  }
  return -1;
}

// The finale as it begins: he stands on the walkway under its figure, which
// has stretched in beside him, the camera come to rest between them. The
// foot of the figure's cell lies half a row under its tile's middle, and so
// between two rows' lines: the walkway's lower step is the line just above
// it, and the stand-in picture draws her feet 20 pixels above the foot of
// her cell, so that she stands on that step. He is put down on it, so
// this shows where the room puts them both, not that he can walk there (the
// stopped-time keys journey does that).
TEST_F(LifeRoomRender, TheFinaleFigureMeetsHimOnTheWalkway) {
  const ENE_LIFEGAME2* event = enterStopped(22, 12, 0, 1);
  ASSERT_NE(event, nullptr);
  // Its first talk answered block by block, then the figure stretches in
  // and the camera pans to it.
  for (int i = 0; i < 600 && event->counter < 1100; ++i) test::RunFrameHolding(i % 2 == 0 ? kButtonAttack : 0);
  ASSERT_EQ(event->counter, 1100);
  test::RunFrameHolding(0, true);

  const float floor = FloorUnder(event->x, event->y);
  ASSERT_GT(floor, event->y);
  EXPECT_EQ(gamePlayer.y + gamePlayer.moveBox.halfHeight, floor) << "he stands on the floor under the figure";
  EXPECT_LT(std::fabs(WrapDeltaX(event->x, gamePlayer.x)), 160);
  float foot = 0;
  for (const nobra::SpriteVertex& v : nobra::SpritePool[event->mainSprite].def->vertices) foot = std::max(foot, v.y);
  const float feet = event->y + foot;
  EXPECT_LE(floor, feet) << "its feet over the walkway, at " << feet;
  EXPECT_LE(feet - floor, 20) << "its feet sunk into the walkway, at " << feet;
  test::expectPicture("life_finale_on_the_walkway");
}

// The tear 125 steps in: the strips narrowed, turned three quarters of
// the way, crossing toward their mirror places, drawn inverted over the
// background turning white.
TEST_F(LifeRoomRender, OneFrameOfTheTear) {
  ENE_LIFEGAME2* event = enterStopped(12, 19, 2, 60);
  // The room's own board and event.
  ASSERT_EQ(test::FindObjects<OBJ_LIFEGAME>().size(), 1u);
  ASSERT_NE(event, nullptr);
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
