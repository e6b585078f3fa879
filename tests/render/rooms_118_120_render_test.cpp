// Room 120 as its set-up fills it, through the real GL device.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "game/app/scenes.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

using test::GameFrameRender;

// From the door to the clock room: the liners' short fences between their
// walls, an eye and the candles.
TEST_F(GameFrameRender, Room120AmongItsLaserLiners) {
  SaveData.roomId = 120;
  SaveData.saveTileX = 16;
  SaveData.saveTileY = 13;
  play(60);
  test::expectPicture("room120_laser_liners");
}

}  // namespace
