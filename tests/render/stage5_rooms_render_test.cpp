// A room of stage 5 as its set-up fills it, through the real GL device:
// room 506's lower corridor between two gate lines.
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

}  // namespace
