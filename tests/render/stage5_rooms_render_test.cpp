// Rooms of stage 5 as their set-ups fill them, through the real GL device:
// room 506's lower corridor between two gate lines, and room 501's still
// laser beams round the floor beside one of their centres.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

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

}  // namespace
