// Rooms of the final area through the real GL device: room 701's turrets
// firing their serpents across the player's ledge; a reactor room with the
// grey panels of its backdrop brightening the room behind them and the
// spawner's black trail marking the point the warps from room 703 land on.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

using FinalRoomsRender = test::GameFrameRender;

// On the ledge between the turret rows, the serpents of both rows 15 frames
// out.
TEST_F(FinalRoomsRender, Room701sTurretsFire) {
  SaveData.roomId = 701;
  SaveData.saveTileX = 27;
  SaveData.saveTileY = 32;
  SaveManager.slots[0] = SaveData;
  play(75);
  test::expectPicture("room701_turrets");
}

TEST_F(FinalRoomsRender, BackdropAndSpawnTrailInRoom704) {
  SaveData.roomId = 704;
  SaveData.saveTileX = 57;
  SaveData.saveTileY = 64;
  SaveManager.slots[0] = SaveData;
  play(48);
  test::expectPicture("reactor_room_704");
}

}  // namespace
