// The Life room (303) drawn by the in-game frame: the board running its
// built-in pattern with a seed pulsing on it, the finale's figure meeting
// the player and talking to him, and one frame of the finale's tear over
// the time-stopped board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/input/buttons.h"
#include "core/map/map_data.h"
#include "core/resources/sprite_table.h"
#include "core/resources/texture_slots.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "game/app/scenes.h"
#include "guardians/life/life_board.h"
#include "guardians/life/life_finale.h"
#include "guardians/life/life_talks.h"
#include "platform/image.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"
#include "tests/support/test_paths.h"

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

// How far under its pivot the built enemy picture paints the lowest row of
// the cell a definition cuts from it: where a figure's feet are drawn, in
// the world's pixels (the ring scales it as it scales the world there).
float PaintedFootUnderPivot(const nobra::SpriteDef& def) {
  EXPECT_EQ(def.texture, kSlotEnemy);
  std::ifstream in(std::filesystem::path(MORVETALNA_BUILD_DIR) / "data/pic/enemy.png", std::ios::binary);
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  platform::image::Image picture;
  if (!platform::image::decode(file, picture)) {
    ADD_FAILURE() << "the built enemy picture does not decode";
    return 0;
  }
  float u0 = 1, u1 = 0, v0 = 1, v1 = 0, top = 0;
  for (const nobra::SpriteVertex& v : def.vertices) {
    u0 = std::min(u0, v.u), u1 = std::max(u1, v.u);
    v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
    top = std::min(top, -v.y);  // local y runs up
  }
  const auto x0 = static_cast<int>(std::lround(u0 * picture.width));
  const auto x1 = static_cast<int>(std::lround(u1 * picture.width));
  const auto y0 = static_cast<int>(std::lround(v0 * picture.height));
  for (auto y = static_cast<int>(std::lround(v1 * picture.height)) - 1; y >= y0; --y)
    for (int x = x0; x < x1; ++x)
      if (picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4 +
                       3] >= 128)
        return top + static_cast<float>(y + 1 - y0);
  ADD_FAILURE() << "the cell is empty";
  return 0;
}

// The finale as it begins: he stands on the walkway under its figure, which
// has stretched in beside him, the camera come to rest between them. The
// foot of the figure's cell lies half a row under its tile's middle, and so
// between two rows' lines: the walkway's lower step is the line just above
// it, and the stand-in picture draws her feet 20 pixels above the foot of
// her cell, so that she stands on that step. He is put down on it, so
// this shows where the room puts them both, not that he can walk there (the
// stopped-time keys journey does that). Then she talks to him, her portrait
// beside her words: the queen of ice, as the figure beside him is.
TEST_F(LifeRoomRender, TheFinaleFigureMeetsHimOnTheWalkwayAndTalks) {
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
  const float feet = event->y + PaintedFootUnderPivot(*nobra::SpritePool[event->mainSprite].def);
  EXPECT_NEAR(feet, floor, 1) << "her feet as the picture paints them, at " << feet << ", on the walkway at " << floor;
  test::expectPicture("life_finale_on_the_walkway");

  for (int i = 0; i < 100 && STORY_TEXT.talkState != kTalkFirstBlock; ++i) test::RunFrameHolding(0);
  ASSERT_EQ(STORY_TEXT.talkState, kTalkFirstBlock);
  ASSERT_GE(event->counter, 2000) << "her own talk, not the board's";
  for (int i = 0; i < 60; ++i) test::RunFrameHolding(0, i == 59);
  test::expectPicture("life_finale_her_talk");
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
