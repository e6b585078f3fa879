// Rooms of stages 3 and 4 as their set-ups fill them, through the real GL
// device: room 300's glass road from the door of room 214, room 412's bands
// of colour gates from the door of room 413, and room 411's lotus swinging
// its cannon toward the player.
#include <gtest/gtest.h>

#include <cmath>

#include "core/savedata/save_data.h"
#include "enemies/lotus.h"
#include "engine/sprite.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using test::GameFrameRender;

// Standing on the road, its upright panels on either side of him and the
// candles of the lower floors beyond.
TEST_F(GameFrameRender, Room300OnTheGlassRoad) {
  SaveData.roomId = 300;
  SaveData.saveTileX = 32;
  SaveData.saveTileY = 33;
  play(60);
  test::expectPicture("room300_glass_road");
}

// In the third band, between the colour-gate columns of both controllers:
// those of open state 0 open, those of open state 1 shut.
TEST_F(GameFrameRender, Room412TheColourGateBands) {
  SaveData.roomId = 412;
  SaveData.saveTileX = 40;
  SaveData.saveTileY = 12;
  play(60);
  test::expectPicture("room412_gate_bands");
}

// Just in, two tiles left of where the room hangs the lotus: its cannon
// below the flower has swung far from straight down toward him, so the
// barrel shows beside the blossom, and which way it points.
TEST_F(GameFrameRender, Room411TheLotusAimsItsCannon) {
  SaveData.roomId = 411;
  SaveData.saveTileX = 2;
  SaveData.saveTileY = 16;
  play(30);
  const std::vector<ENE_LOTUS*> lotuses = test::FindObjects<ENE_LOTUS>();
  ASSERT_EQ(lotuses.size(), 1u);
  const ENE_LOTUS_CANNON* cannon = lotuses[0]->cannon();
  ASSERT_NE(cannon, nullptr);
  const float turned = nobra::SpritePool[cannon->mainSprite].angle - cannon->baseAngle;
  EXPECT_GT(std::fabs(std::remainder(turned, 2 * 3.14159265f)), 0.6f) << "aimed near straight down";
  test::expectPicture("room411_lotus_aims");
}

}  // namespace
