// The doors of rooms 200-203 in a running game: the player stands in each
// door, enters it with its key, lands standing on the matching door of the
// room behind it and, entering that one, comes back to the door he used.
// The rooms' objects are all made live, the new kinds among them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/savedata/save_data.h"
#include "tests/scenario/door_walk.h"
#include "tests/support/object_probe.h"

namespace {

using test::DoorEnd;
using test::kDikDown;
using test::kDikUp;

using Rooms200To203Walk = test::DoorWalk;

TEST_F(Rooms200To203Walk, EveryDoorTakesThePlayerOntoItsPartnerAndBack) {
  const struct {
    DoorEnd from;
    bool up;
    DoorEnd to;
    bool back;  // the far end is a door of its own (rooms 204 and 208 are built elsewhere)
  } cases[] = {
      {{107, 10, 5}, true, {200, 39, 22}, true},  {{200, 26, 7}, true, {201, 22, 36}, true},
      {{200, 35, 43}, false, {208, 5, 7}, false}, {{201, 11, 9}, true, {203, 22, 8}, true},
      {{201, 13, 21}, true, {202, 3, 10}, true},  {{203, 22, 36}, true, {204, 6, 20}, false},
  };
  for (const auto& c : cases) {
    GoThereAndBack(c.from, c.up, c.to, c.back);
  }
}

TEST_F(Rooms200To203Walk, EachRoomMakesAllItsObjectsInTheRunningGame) {
  const struct {
    DoorEnd at;
    std::map<std::string, int> some;
  } cases[] = {
      {{200, 39, 22}, {{"ENE_GATEFIRE", 1}, {"ENE_ELELINER", 1}, {"OBJ_GATE", 3}, {"OBJ_DOOR", 3}, {"OBJ_SAVE", 1}}},
      {{201, 22, 36}, {{"ENE_LIVINGSWORD", 9}, {"OBJ_CANDLE", 7}, {"OBJ_DOOR", 3}}},
      {{202, 3, 10}, {{"ITEM_KNIFE", 1}, {"ITEM_SEIN", 1}, {"OBJ_GATE", 9}, {"OBJ_SWITCH", 4}}},
      {{203, 22, 8}, {{"ENE_GATEFIRE", 8}, {"ENE_LASERBOX", 2}, {"EYE_TANK", 2}, {"OBJ_SAVE", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at.room);
    StartAt(c.at);
    const std::map<std::string, int> live = test::CountObjectsByClass();
    for (const auto& [name, count] : c.some) EXPECT_EQ(live.contains(name) ? live.at(name) : 0, count) << name;
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(c.at.room)), 1);
    program.reset();
  }
}

}  // namespace
