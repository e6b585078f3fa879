// Every door, warp and save point of the built rooms, in
// every state of the game that changes which of them a room makes, puts the
// player where its destination room's map lets him stand.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/rooms/room_arrivals.h"
#include "tests/support/map_fixture.h"

namespace {

using roomtest::Arrival;
using roomtest::ArrivalFault;

TEST(RoomArrivals, TellsWhereThePlayerCannotStand) {
  // Columns wrap: column -1 is column 5.
  const MapFileRecord map = maptest::RoomFromRows({
      "......",
      "#....#",
      "...#..",
      "#-..C#",
  });
  const struct {
    Tile tile;
    const char* fault;  // a word of the fault; empty: he stands
  } cases[] = {
      {{0, 2}, ""},         {{1, 2}, ""},  // a platform holds him
      {{4, 2}, ""},                        // so does a crumbling floor, until it goes
      {{3, 1}, ""},         {{2, 2}, "no floor"}, {{2, 0}, "no floor"}, {{3, 2}, "solid"},
      {{1.5, 2}, ""},                         // one tile of ground under half of him is enough
      {{2.5, 2}, "solid"},  {{-0.5, 2}, ""},  // between the last column and the first
      {{-0.5, 1}, "solid"}, {{0, 3}, "outside"},  {{6, 2}, "outside"},  {{0, -1}, "outside"},
  };
  for (const auto& c : cases) {
    const std::string fault = ArrivalFault(map, c.tile);
    SCOPED_TRACE(testing::Message() << "(" << c.tile.x << ", " << c.tile.y << "): " << fault);
    if (*c.fault == '\0') {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos);
    }
  }
  // A floor object one tile wide with its top on row 3, under (2, 2): it
  // holds him there and nowhere higher.
  const roomtest::Ground floor{80, 120, 120};
  EXPECT_EQ(ArrivalFault(map, {2, 2}, {&floor, 1}), "");
  EXPECT_NE(ArrivalFault(map, {2, 1}, {&floor, 1}), "");
}

TEST(RoomArrivals, EveryWayIntoABuiltRoomLandsOnStandingGround) {
  const roomtest::ArrivalSurvey survey = roomtest::SurveyArrivals();
  for (const std::string& row : survey.rowsNeverMade) ADD_FAILURE() << row << ": made in none of the states tried";

  std::map<int, std::optional<MapFileRecord>> maps;
  std::map<int, int> checked;  // arrivals checked, by destination room
  for (const Arrival& a : survey.arrivals) {
    auto [it, added] = maps.try_emplace(a.toRoom);
    if (added) it->second = roomtest::ReadRoomMap(a.toRoom);
    if (!it->second) {
      ADD_FAILURE() << "room " << a.toRoom << ": its map does not load";
      continue;
    }
    // A room of a later stage makes no floors yet: its map alone holds him.
    const auto floors = survey.floors.find(a.toRoom);
    const std::string fault =
        ArrivalFault(*it->second, a.tile,
                     floors == survey.floors.end() ? std::span<const roomtest::Ground>{}
                                                   : std::span<const roomtest::Ground>{floors->second});
    EXPECT_EQ(fault, "") << roomtest::Describe(a);
    ++checked[a.toRoom];
  }
  EXPECT_GT(checked.size(), 20u) << "the survey found hardly any way into a room";
}

}  // namespace
