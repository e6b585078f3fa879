// Laser fences as the reach model takes them: the line from the emitter to
// the first chip that stops shots is closed to his box, and a stud (a chip
// that stops shots only) ends it. So are an electric emitter and its beam,
// down to the stud it ends on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/map_fixture.h"
#include "tools/roomcheck/fences.h"
#include "tools/roomcheck/reach.h"

namespace roomtest {
namespace {

using roomcheck::ClosedTiles;

constexpr MapCell kStud{0, 14, 10, 0};

// A walled hall, its floor row 7: the way from one end to the other passes
// under column 7.
const std::vector<std::string> kHall = {
    "################",  //
    "#..............#",  //
    "#..............#",  //
    "#..............#",  //
    "#..............#",  //
    "#..............#",  //
    "#..............#",  //
    "################",  //
};

ClosedTiles FenceTiles(const MapFileRecord& map, float tileX, float tileY, int orientation) {
  ClosedTiles closed;
  const auto [x, y] = roomcheck::FenceEmitterAt(tileX, tileY, orientation);
  roomcheck::AddFenceLine(
      x, y, orientation, map.columns, [&](float px, float py) { return roomcheck::StopsShotsAt(map, px, py); }, closed);
  return closed;
}

// A fence hung from the ceiling at column 7 down to the floor closes the only
// way from one end of the walled hall to the other; a stud in its column ends it
// there, and the way under it is open once it ends above his head.
TEST(LaserFence, ClosesTheWayUnderItDownToTheStudThatEndsIt) {
  const struct {
    int studRow;  // -1: none
    bool crossed;
  } cases[] = {
      {-1, false},  // down to the floor
      {4, true},    // rows 1-3
      {5, true},    // rows 1-4: standing, his head reaches 28 px into row 5
      {6, false},   // rows 1-5: it meets his head
  };
  for (const auto& c : cases) {
    MapFileRecord map = maptest::RoomFromRows(kHall);
    if (c.studRow >= 0) maptest::CellAt(map, 7, c.studRow) = kStud;
    const ClosedTiles closed = FenceTiles(map, 7, 1, 0);
    EXPECT_TRUE(closed.contains({7, 1})) << c.studRow;
    EXPECT_EQ(closed.contains({7, 6}), c.studRow < 0) << c.studRow;
    EXPECT_EQ(roomcheck::FindRoute(map, closed, {}, {2, 7}, {13, 7}).has_value(), c.crossed) << c.studRow;
    EXPECT_EQ(roomcheck::FindRoute(map, closed, {}, {13, 7}, {2, 7}).has_value(), c.crossed) << c.studRow;
  }
}

// A fence runs on round the ring to the stud that ends it, the emitter's own
// tile closed too; with no stud it runs on until its steps are spent.
TEST(LaserFence, RunsRoundTheRingToItsStud) {
  MapFileRecord map = maptest::EmptyRoom(16, 8);
  maptest::CellAt(map, 2, 3) = kStud;
  const ClosedTiles closed = FenceTiles(map, 12, 3, 1);
  EXPECT_EQ(closed, (ClosedTiles{{12, 3}, {13, 3}, {14, 3}, {15, 3}, {0, 3}, {1, 3}}));
  const ClosedTiles leftward = FenceTiles(map, 4, 3, 3);
  EXPECT_EQ(leftward, (ClosedTiles{{4, 3}, {3, 3}}));
  maptest::CellAt(map, 2, 3) = {};
  EXPECT_EQ(FenceTiles(map, 12, 3, 1).size(), 16u);
}

// An electric emitter hung at (7, 1) in the same hall closes its tile and its
// beam's down to the floor; a stud in its column ends the beam, whose end
// spark reaches 20 px into the stud's tile, so the way under it is open only
// once his head stays out of that tile.
TEST(ElectricEmitter, ClosesItsTileAndItsBeamDownToTheStudThatEndsIt) {
  const struct {
    int studRow;  // -1: none
    ClosedTiles closed;
    bool crossed;
  } cases[] = {
      {-1, {{7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 7}}, false},
      {3, {{7, 1}, {7, 2}, {7, 3}}, true},
      {4, {{7, 1}, {7, 2}, {7, 3}, {7, 4}}, true},
      {5, {{7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}}, false},  // the spark meets his head, 28 px into row 5
  };
  for (const auto& c : cases) {
    MapFileRecord map = maptest::RoomFromRows(kHall);
    if (c.studRow >= 0) maptest::CellAt(map, 7, c.studRow) = kStud;
    ClosedTiles closed;
    roomcheck::AddEmitterBeam(map, 7, 1, closed);
    EXPECT_EQ(closed, c.closed) << c.studRow;
    EXPECT_EQ(roomcheck::FindRoute(map, closed, {}, {2, 7}, {13, 7}).has_value(), c.crossed) << c.studRow;
    EXPECT_EQ(roomcheck::FindRoute(map, closed, {}, {13, 7}, {2, 7}).has_value(), c.crossed) << c.studRow;
  }
  // With nothing under it, the beam leaves the map: no tile below the last
  // row. One hung far off the map closes nothing.
  ClosedTiles closed;
  roomcheck::AddEmitterBeam(maptest::EmptyRoom(4, 3), 1, 0, closed);
  EXPECT_EQ(closed, (ClosedTiles{{1, 0}, {1, 1}, {1, 2}}));
  roomcheck::AddEmitterBeam(maptest::EmptyRoom(4, 3), 1, -1e30f, closed);
  EXPECT_EQ(closed.size(), 3u);
}

}  // namespace
}  // namespace roomtest
