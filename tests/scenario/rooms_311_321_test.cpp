// Stage 3's later rooms in the running program: room 314's three-bit boss
// holds the room's shut door on to room 316; walking under one of room
// 320's warps lifts the player to row 4 of the warp's own column, the room
// built again around him, unless the warp switch of room 304 is on.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/tzs/tzs.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/room_change.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/scenario/door_walk.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikRight = 0xCD;

class Stage3Rooms : public test::DoorWalk {};

TEST_F(Stage3Rooms, Room314sBossHoldsTheShutDoorOnToRoom316) {
  StartAt({314, 6, 16});
  const std::vector<BOSS_TZS*> bosses = test::FindObjects<BOSS_TZS>();
  ASSERT_EQ(bosses.size(), 1u);
  const auto* door = bosses[0]->doorObjects[kTzsExitDoor].getAs<OBJ_DOOR>();
  ASSERT_NE(door, nullptr);
  EXPECT_FLOAT_EQ(door->x, 27 * 40 + 20);
  EXPECT_FLOAT_EQ(door->y, 16 * 40 + 20);
  EXPECT_EQ(door->state, 0);
}

class Room320Warp : public test::DoorWalk, public ::testing::WithParamInterface<bool> {};

// The warp at (13, 29) reaches the floor of row 32 below it.
TEST_P(Room320Warp, AWarpLiftsThePlayerToRow4UnlessTheSwitchIsOn) {
  const bool switchOn = GetParam();
  StartAt({320, 8, 31}, switchOn ? std::vector<int>{kSaveByteWarpSwitchOn} : std::vector<int>{});
  test::GameProgram& p = *program;
  ASSERT_TRUE(p.stepUntil([] { return gamePlayer.jumpState == kJumpReady; }, 60));
  ASSERT_LE(ROOM_CHANGE.timer, 0) << "no change pending";
  test::InputScript walk;
  walk.hold(p.framesRun(), 60, kDikRight);
  const bool warped = p.stepUntil([] { return ROOM_CHANGE.timer > 0; }, 60, walk);
  EXPECT_EQ(warped, !switchOn);
  if (switchOn) {
    EXPECT_GT(gamePlayer.x, 13 * 40 + 20) << "walked under it";
    return;
  }
  EXPECT_EQ(ROOM_CHANGE.room, 320);
  ASSERT_TRUE(p.stepUntil([] { return ROOM_CHANGE.timer <= 0; }, kRoomChangeFrames + 1));
  EXPECT_EQ(SaveData.roomId, 320);
  EXPECT_FLOAT_EQ(gamePlayer.x, 13 * 40 + 20);
  p.stepFrames(30);
  EXPECT_EQ(gamePlayer.jumpState, kJumpReady);
  EXPECT_NEAR(gamePlayer.y, 4 * 40 + 6, 1.0f) << "standing on row 4";
  EXPECT_LE(ROOM_CHANGE.timer, 0) << "no warp on row 4";
  EXPECT_EQ(test::CountObjectsByClass()["OBJ_WARP"], 5) << "the room built again";
}

INSTANTIATE_TEST_SUITE_P(WarpSwitchOffOrOn, Room320Warp, ::testing::Bool());

}  // namespace
