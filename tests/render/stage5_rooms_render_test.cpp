// Rooms of stage 5 as their set-ups fill them, through the real GL device:
// room 506's lower corridor between two gate lines, room 501's still laser
// beams round the floor beside one of their centres, and room 513's lotuses
// with their cannons swung far from straight down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/savedata/save_data.h"
#include "enemies/lotus.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using test::GameFrameRender;

// Between the gate lines of x 22 (shut in the controllers' first state) and
// 27 (open in it), each four gates round its pillar, under the step below
// the hole up into the middle of the central band.
TEST_F(GameFrameRender, Room506TheLowerCorridorsGateLines) {
  SaveData.roomId = 506;
  SaveData.saveTileX = 24;
  SaveData.saveTileY = 37;
  play(60);
  test::expectPicture("room506_gate_lines");
}

// Beside the centre (19, 21), where the hidden markers lead: its beam and
// those of its row rising up and to the left to the floor of row 15, those
// of row 28 below rising up and to the right to the floor he stands on.
TEST_F(GameFrameRender, Room501AmongItsStillBeams) {
  SaveData.roomId = 501;
  SaveData.saveTileX = 20;
  SaveData.saveTileY = 20;
  play(60);
  test::expectPicture("room501_still_beams");
}

// Dropped into the shaft between two lotuses, ten frames on, before he is
// shown: both cannons still swivel more than 112 degrees from straight
// down, one each way, and each barrel shows beside its blossom.
TEST_F(GameFrameRender, Room513TheLotusesSwivelWide) {
  playFrom(513, 20, 79, 10);
  float widest = 0;
  for (ENE_LOTUS* lotus : test::FindObjects<ENE_LOTUS>()) {
    const ENE_LOTUS_CANNON* cannon = lotus->cannon();
    ASSERT_NE(cannon, nullptr);
    if (std::fabs(lotus->x - gamePlayer.x) > 240 || std::fabs(lotus->y - gamePlayer.y) > 200) continue;
    const float turned = nobra::SpritePool[cannon->mainSprite].angle - cannon->baseAngle;
    widest = std::max(widest, std::fabs(std::remainder(turned, 2 * 3.14159265f)));
  }
  EXPECT_GT(widest, 1.95f) << "no lotus in sight swivels past 112 degrees";
  test::expectPicture("room513_lotuses_swivel_wide");
}

}  // namespace
