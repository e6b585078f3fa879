// Rooms 207-209 in a running game: the player goes through each door and
// back and lands standing on the partner door; stage 1's track falls silent
// in the eternal's room and starts again on the way back to room 106; each
// room makes its objects live in each of its states.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "engine/sound.h"
#include "guardians/eternal/eternal.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/scenario/door_walk.h"
#include "tests/support/object_probe.h"

namespace {

using test::DoorEnd;
using test::kDikDown;
using test::kDikUp;

constexpr int kMusicSlot = 1;

using Rooms207To209Walk = test::DoorWalk;

TEST_F(Rooms207To209Walk, EveryDoorTakesThePlayerOntoItsPartnerAndBack) {
  const struct {
    DoorEnd from;
    bool up;
    DoorEnd to;
    bool back;  // the far end is a door of its own (room 500 is built elsewhere)
    std::vector<int> setBytes;
  } cases[] = {
      {{106, 21, 19}, true, {207, 23, 14}, true, {}},
      {{200, 35, 43}, false, {208, 5, 7}, true, {}},
      {{208, 45, 13}, true, {209, 3, 16}, true, {}},
      {{207, 49, 14}, true, {500, 30, 17}, false, {kSaveByteEternalBeaten}},
  };
  for (const auto& c : cases) {
    GoThereAndBack(c.from, c.up, c.to, c.back, c.setBytes);
  }
}

// Room 106's track stops in the silent room 207 and, the room having told
// the stage so, starts again once the player is back in room 106.
TEST_F(Rooms207To209Walk, StageOnesTrackStopsInTheEternalsRoomAndReturnsWithRoom106) {
  const DoorEnd from106{106, 21, 19}, in207{207, 23, 14};
  StartAt(from106);
  ASSERT_TRUE(nobra::IsSoundPlaying(kMusicSlot));
  ASSERT_EQ(currentStageMusic, 1);
  GoThrough(kDikUp, in207);
  EXPECT_FALSE(nobra::IsSoundPlaying(kMusicSlot));
  EXPECT_EQ(currentStageMusic, 0);
  GoThrough(kDikDown, from106);
  EXPECT_TRUE(nobra::IsSoundPlaying(kMusicSlot));
  EXPECT_EQ(currentStageMusic, 1);
}

TEST_F(Rooms207To209Walk, EachRoomMakesItsObjectsInEachState) {
  const struct {
    const char* name;
    DoorEnd at;
    std::vector<int> setBytes;
    std::map<std::string, int> counts;  // a class left out: none of it
  } cases[] = {
      {"207, guardian waiting", {207, 23, 14}, {}, {{"ENE_ETERNAL", 1}, {"OBJ_DOOR", 2}}},
      {"207, guardian beaten", {207, 23, 14}, {kSaveByteEternalBeaten}, {{"OBJ_DOOR", 2}}},
      {"208",
       {208, 5, 7},
       {},
       {{"OBJ_DOOR", 4},
        {"ENE_PAK", 5},
        {"ENE_LIVINGSWORD", 5},
        {"EYE_TANK", 1},
        {"ENE_SHADOWSWORD", 5},
        {"OBJ_CANDLE", 4},
        {"OBJ_ZONDECURSOR", 5}}},
      {"209, the cat", {209, 3, 16}, {}, {{"OBJ_DOOR", 1}, {"ENE_CAT", 1}, {"OBJ_CANDLE", 4}}},
      {"209, the segment left",
       {209, 3, 16},
       {kSaveByteCatCaught},
       {{"OBJ_DOOR", 1}, {"ITEM_SEGMENT", 1}, {"OBJ_CANDLE", 4}}},
      {"209, the segment taken",
       {209, 3, 16},
       {kSaveByteCatCaught, kSaveBytePickupTaken + 48},
       {{"OBJ_DOOR", 1}, {"OBJ_CANDLE", 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartAt(c.at, c.setBytes);
    EXPECT_EQ(test::CountObjectsByClass(), c.counts);
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(c.at.room)), 1);
    program.reset();
  }
}

// Standing in the exit door, out of the guardian's reach.
TEST_F(Rooms207To209Walk, TheGuardianHoldsTheRoomsDoorsAndTheWayOnIsShut) {
  StartAt({207, 49, 14});
  ASSERT_EQ(test::CountObjects<ENE_ETERNAL>(), 1);
  const ENE_ETERNAL& eternal = *test::FindObjects<ENE_ETERNAL>()[0];
  const struct {
    float x;
    int32_t destRoom;
    int32_t state;
  } expected[] = {{23 * 40 + 20, 106, 1}, {49 * 40 + 20, 500, 0}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const OBJ_DOOR* door = eternal.doorObjects[i].getAs<OBJ_DOOR>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->x, expected[i].x);
    EXPECT_EQ(door->destRoom, expected[i].destRoom);
    EXPECT_EQ(door->state, expected[i].state);
  }
  EXPECT_FALSE(eternal.doorObjects[2]) << "only two doors";

  // The shut exit does not take him.
  test::GameProgram& p = *program;
  ASSERT_TRUE(p.stepUntil([] { return gamePlayer.jumpState == 0; }, 120));
  test::InputScript presses;
  presses.pressInTurn(p.framesRun(), std::vector<int>(10, kDikUp));
  EXPECT_FALSE(p.stepUntil([] { return ROOM_CHANGE.timer > 0; }, 30, presses));
}

}  // namespace
