// Rooms of stages 3 and 4 as their set-ups fill them, through the real GL
// device: room 300's glass road from the door of room 214, and room 412's
// bands of colour gates from the door of room 413.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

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

}  // namespace
