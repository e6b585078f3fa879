// The rooms as one graph of doors and warps: reached from the start, every
// way in standing, every room entered left again; on a small graph with each
// fault, and on the built data set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/headless_platform.h"
#include "tests/support/map_fixture.h"
#include "tools/roomcheck/door_graph.h"

namespace {

using roomcheck::Arrival;

// Start in room 1. Room 2 and back; room 3 entered by an event, in mid-air,
// and never left; room 4 reached by nothing; room 5 left only by an ending; room 6's
// door lands in a wall, the one of 7 on no floor.
TEST(DoorGraph, NamesTheRoomDoorAndTileThatBreak) {
  const MapFileRecord map = maptest::RoomFromRows({
      "......",
      "......",
      "..#...",
      "######",
  });
  roomcheck::ArrivalSurvey survey;
  auto door = [](int from, double atX, int to, double x, double y) {
    return Arrival{"door", from, {atX, 2}, to, {x, y}};
  };
  survey.arrivals = {
      {"new game", 1, {0, 2}, 1, {0, 2}},
      door(1, 1, 2, 1, 2),
      door(2, 1, 1, 1, 2),
      door(4, 1, 1, 1, 2),
      door(1, 4, 5, 4, 2),
      door(2, 4, 6, 2, 2),
      door(6, 4, 7, 2, 0),
      door(7, 0, 2, 0, 2),
      {"warp", 2, {5, 2}, 2, {0, 2}},  // within the room: no way on
      {"save point", 3, {1, 2}, 3, {1, 2}},
  };
  const roomcheck::EventPassage events[] = {{1, 3, {1, 1}, "the test's event"}};
  const int endings[] = {5};
  std::map<int, MapFileRecord> maps;
  for (int room : {1, 2, 3, 4, 5, 6, 7}) maps.emplace(room, map);
  maps.erase(5);
  const int rooms[] = {1, 2, 3, 4, 5, 6, 7, 8};

  const roomcheck::DoorGraph graph = roomcheck::BuildDoorGraph(survey, events);
  EXPECT_EQ(graph.start, 1);
  EXPECT_EQ(graph.reached, (std::vector<int>{1, 2, 3, 5, 6, 7}));

  const std::vector<std::string> faults = roomcheck::DoorGraphFaults(survey, maps, rooms, events, endings);
  const std::vector<std::string> expected = {
      "room 3: event of room 1 into room 3 at (1, 1), the test's event: no floor under him in row 2",
      "room 3 cannot be left: no door, warp or event of it leads on (entered by the test's event in room 1)",
      "room 4 cannot be reached from room 1: no door or warp leads into it",
      "room 5 has no map",
      "room 6: door of room 2 at (4, 2) into room 6 at (2, 2): solid cell (2, 2) where he stands",
      "room 7: door of room 6 at (4, 2) into room 7 at (2, 0): no floor under him in row 1",
      "room 8 cannot be reached from room 1: no door or warp leads into it",
      "room 8 has no map",
  };
  EXPECT_EQ(faults, expected);

  // Cut the door from room 1 to 2: room 2 and all beyond it fall away, each
  // naming the ways in that would reach it.
  std::erase_if(survey.arrivals, [](const Arrival& a) { return a.fromRoom == 1 && a.toRoom == 2; });
  const std::vector<std::string> cut = roomcheck::DoorGraphFaults(survey, maps, rooms, events, endings);
  ASSERT_GE(cut.size(), 2u);
  EXPECT_EQ(cut[0],
            "room 2 cannot be reached from room 1; its ways in:\n"
            "  door of room 7 at (0, 2) into room 2 at (0, 2) (room 7 not reached)");
}

TEST(DoorGraph, EveryBuiltRoomOfTheDataSetIsReachedStoodInAndLeft) {
  test::HeadlessPlatform platform;
  std::vector<int> standIns;
  for (const std::string& fault : roomcheck::DataSetDoorFaults(maptest::BuiltMapFolder(), &standIns))
    ADD_FAILURE() << fault;
  // Every room of the game is built.
  for (int room : standIns) ADD_FAILURE() << "room " << room << " is still a stand-in";
}

}  // namespace
