// The puzzle rooms hold their puzzles: what a room keeps behind its gates,
// fire walls and colour gates is out of the player's reach while they are
// all shut and within it while they are open, and every barrier closes a
// gap between solid tiles (puzzle_check.h). A room is checked by a row of
// the table below.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "tests/rooms/puzzle_check.h"
#include "tests/rooms/room_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/test_paths.h"
#include "tools/makedata/room_map_file.h"
#include "tools/makedata/room_text.h"
#include "tools/roomcheck/room_arrivals.h"

namespace {

using roomtest::KeptObject;
using roomtest::MapTile;
using roomtest::PuzzleRoom;

// Room 302's lantern gates close the floor's way between the door from room
// 301 (41, 27) and the lantern's side of the gates.
constexpr roomtest::ClosedWay kRoom302FloorWay{{41, 27}, {30, 27}, 25, 27};
// Room 502's gates close the band of rows 1-8 between the working switch
// (25, 1) and the door to room 503 (52, 8).
constexpr roomtest::ClosedWay kRoom502BandWay{{25, 1}, {52, 8}, 1, 8};

// Room 105's gates of column 20 close the doorway of the chamber of the door
// to room 114 (rows 8-10). The chamber holds no switch, so a hole in its
// floor lets him drop out when he comes back from room 114 with the gates
// shut, a drop no jump climbs back up (a flyer would).
constexpr roomtest::ClosedWay kRoom105ChamberWay{{19, 10}, {27, 10}, 8, 10};

// Each puzzle room in the state its barriers stand in (a new game unless
// bytes are given), with what they keep.
const PuzzleRoom kPuzzleRooms[] = {
    {100, {}, {{"ITEM_SEGMENT"}}},
    {101, {}, {{"ITEM_LIFE"}, {"OBJ_DOOR", Tile{20, 10}}}},
    {102, {}, {{"OBJ_DOOR", Tile{65, 15}}, {"OBJ_DOOR", Tile{28, 8}}, {"OBJ_DOOR", Tile{65, 8}}}},
    {105, {}, {{"OBJ_DOOR", Tile{22, 26}}, {"OBJ_DOOR", Tile{12, 6}}}, {kRoom105ChamberWay}},
    {113, {}, {{"ITEM_SEIN"}}},
    {115, {}, {{"ITEM_FORCE"}}},
    {119, {}, {{"OBJ_DOOR", Tile{2, 16}}}},
    {120, {}, {{"OBJ_DOOR", Tile{16, 13}}, {"OBJ_DOOR", Tile{28, 22}}}},
    {200, {}, {{"OBJ_DOOR", Tile{26, 7}}}},
    {202, {}, {{"ITEM_KNIFE"}, {"ITEM_SEIN"}}},
    {211, {}, {{"ITEM_SEIN"}}},
    {214, {}, {{"ITEM_LIFE"}}},
    {301, {}, {{"ITEM_RECOVER"}}},
    // The lantern's gates close the short way along the floor between the
    // door from room 301 and the lantern; its corner climbs out the long way,
    // through the gap (37-38, 24) in its ceiling. They keep nothing but that
    // short way.
    {302, {}, {}, {kRoom302FloorWay}},
    {306, {}, {{"ITEM_SEIN"}}},
    // The timed gates keep the upper ring, with the door to room 310 and the
    // candle in its well, from the doors below; the switch stands in the wall
    // between the two sides and is struck from either.
    {308, {}, {{"OBJ_DOOR", Tile{0, 11}}, {"OBJ_CANDLE", Tile{0, 6}}}},
    // The row of timed gates keeps the VOID WING at the foot of the shaft above
    // the door; the switch stands in the wall between the shaft and the rooms
    // below and is struck from either side.
    {309, {}, {{"ITEM_HOVER"}}},
    {312, {}, {{"OBJ_DOOR", Tile{1, 27}}}},
    {315, {}, {}},
    {320, {}, {{"OBJ_DOOR", Tile{5, 22}}}},
    // The row of colour gates in the floor of row 9 is the only way between the
    // doors to rooms 212 and 406 below and those to 401 and 412 above.
    {400, {}, {{"OBJ_DOOR", Tile{9, 4}}, {"OBJ_DOOR", Tile{15, 4}}}},
    // The trapdoor gate (48, 40) keeps the door to room 408 in its cellar, whose
    // shaft climbs to the far side of the switch (53, 20).
    {401, {}, {{"OBJ_DOOR", Tile{48, 43}}}},
    {411, {}, {{"ITEM_LIFE"}}},
    {412, {}, {{"OBJ_DOOR", Tile{22.5, 22}}}},
    {413, {}, {{"ENE_DEAMON"}}},
    {413, {kSaveByteDeamonTouched}, {{"ITEM_SEGMENT"}}},
    // The door to room 503 lies beyond the band's gates; its side drops one
    // way down the shaft (1-2, 9-28) to the floor, a fall too tall to climb
    // back, so that a player coming from room 503 gets on. The gates keep
    // nothing from the flyer but the band's way.
    {502, {}, {}, {kRoom502BandWay}},
    {506, {}, {{"OBJ_WARP", Tile{45, 35}}}},
    {507, {}, {{"OBJ_MALOBE"}}},
    {508, {}, {{"OBJ_DOOR", Tile{36, 52}}}},
    {509, {}, {{"ITEM_SEIN"}}},
    {514, {}, {}},
    {516, {}, {{"OBJ_DOOR", Tile{8, 40}}}},
    {518, {}, {{"OBJ_DOOR", Tile{5, 23}}}},
    {521, {}, {{"OBJ_DOOR", Tile{39, 5}}}},
    // The fire round the ring and the gates and one-way gates of the lift
    // shaft keep no reward or exit; their walls must still close their gaps.
    {702, {}, {}},
    {706, {}, {}},
    {706, {kSaveByteExGlassRoadDone}, {}},
};

// Rooms whose barriers are the room itself rather than gates across a way:
// room 317's fire walls stand in columns and rows that meet, one lattice of
// cells whose gaps are the way through, and keep nothing.
constexpr int kLatticeRooms[] = {317};

class PuzzleRooms : public roomtest::RoomBuild {
 protected:
  std::vector<roomtest::Made> MadeIn(const PuzzleRoom& puzzle) {
    Build(puzzle.room, puzzle.setBytes);
    std::vector<roomtest::Made> made;
    std::copy_if(factory.made.begin(), factory.made.end(), std::back_inserter(made),
                 [](const roomtest::Made& m) { return m.slot >= 0; });
    return made;
  }
};

TEST_F(PuzzleRooms, EveryPuzzleRoomKeepsWhatLiesBehindItsBarriers) {
  for (const PuzzleRoom& puzzle : kPuzzleRooms) {
    SCOPED_TRACE(puzzle.room);
    const std::optional<MapFileRecord> map = maptest::BuiltRoomMap(puzzle.room);
    ASSERT_TRUE(map.has_value()) << "its map does not load";
    for (const std::string& fault : roomtest::PuzzleFaults(puzzle, *map, MadeIn(puzzle))) ADD_FAILURE() << fault;
  }
}

// Room 302's old map (tests/tools/fixtures/unmended/302.txt) left columns
// 0-3 of the floor's rows open: round the ring's seam the lantern's side was
// walked to with the gates shut.
TEST_F(PuzzleRooms, Room302sOldMapLetTheLanternsSideBeWalkedRoundTo) {
  std::ifstream in(std::filesystem::path(MORVETALNA_SOURCE_DIR) / "tests/tools/fixtures/unmended/302.txt");
  std::stringstream text;
  text << in.rdbuf();
  const std::optional<makedata::RoomMap> old = makedata::ParseRoomText(text.str());
  ASSERT_TRUE(old.has_value());
  const PuzzleRoom row{302, {}, {}, {kRoom302FloorWay}};
  const std::vector<std::string> faults = roomtest::PuzzleFaults(row, makedata::ToMapFileRecord(*old), MadeIn(row));
  EXPECT_EQ(faults, std::vector<std::string>{"room 302: the way from (41, 27) to (30, 27) within rows 25-27 is open "
                                             "with every barrier shut"});
}

// Rooms built before their puzzle row, whose barriers no row holds yet.
constexpr std::array<int, 0> kRoomsAwaitingTheirRow{};

// A built room that makes a barrier in a new game has a row.
TEST_F(PuzzleRooms, EveryRoomWithBarriersHasARow) {
  for (int room : roomcheck::GameRooms()) {
    if (!roomcheck::RoomIsBuilt(room)) continue;
    const bool listed =
        std::any_of(std::begin(kPuzzleRooms), std::end(kPuzzleRooms),
                    [room](const PuzzleRoom& p) { return p.room == room; }) ||
        std::find(std::begin(kLatticeRooms), std::end(kLatticeRooms), room) != std::end(kLatticeRooms) ||
        std::find(std::begin(kRoomsAwaitingTheirRow), std::end(kRoomsAwaitingTheirRow), room) !=
            std::end(kRoomsAwaitingTheirRow);
    const std::vector<roomtest::Made> made = MadeIn({room, {}, {}});
    const bool barriers =
        std::any_of(made.begin(), made.end(), [](const roomtest::Made& m) { return roomtest::IsBarrierClass(m.cls); });
    EXPECT_TRUE(listed || !barriers) << "room " << room << " makes barriers but has no row";
  }
}

// The search itself on small rings: the open space above row 0 joins the
// columns, the seam joins the last column to the first, breakable and sealed
// tiles count as open, a platform does not, and shut tiles close.
TEST(PuzzleCheck, ReachGoesOverTheTopAndRoundTheSeamButNotThroughShutTiles) {
  const struct {
    const char* what;
    std::vector<std::string> rows;
    MapTile from, to;
    std::set<MapTile> shut;
    bool reached;
  } cases[] = {
      {"over the top", {"#.#.#", "#.#.#", "#####"}, {1, 1}, {3, 1}, {}, true},
      {"the top shut", {"#.#.#", "#.#.#", "#####"}, {1, 1}, {3, 1}, {{3, 0}}, false},
      {"round the seam", {"#####", "..#..", "#####"}, {1, 1}, {3, 1}, {}, true},
      {"the seam shut", {"#####", "..#..", "#####"}, {1, 1}, {3, 1}, {{0, 1}}, false},
      {"through a breakable tile", {"#####", "#.B.#", "#####"}, {1, 1}, {3, 1}, {}, true},
      {"a shut breakable tile", {"#####", "#.B.#", "#####"}, {1, 1}, {3, 1}, {{2, 1}}, false},
      {"through a seal", {"#####", "#.S.#", "#####"}, {1, 1}, {3, 1}, {}, true},
      {"not through a platform", {"#####", "#.-.#", "#####"}, {1, 1}, {3, 1}, {}, false},
      {"out under the map", {"#.#.#", "#.#.#", "#.#.#"}, {1, 1}, {3, 0}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MapFileRecord map = maptest::RoomFromRows(c.rows);
    EXPECT_EQ(roomtest::FlyingReachableTiles(map, c.from, c.shut).contains(c.to), c.reached);
  }
}

TEST(PuzzleCheck, ABarrierWallMustCloseAGapBetweenSolidTiles) {
  const MapFileRecord map = maptest::RoomFromRows({
      "........",
      "#.#.....",
      "#.#..#..",
      "########",
  });
  const struct {
    std::set<MapTile> barriers;
    bool closes;
  } cases[] = {
      {{{1, 1}, {1, 2}}, false},  // a column under the open row 0
      {{{1, 0}, {1, 1}, {1, 2}}, false},
      {{{3, 2}, {4, 2}}, true},                                                  // between the walls (2, 2) and (5, 2)
      {{{3, 2}}, false},                                                         // (4, 2) is open
      {{{3, 1}, {4, 1}}, false},                                                 // (5, 1) is open
      {{{6, 2}, {7, 2}}, true},                                                  // from (5, 2) round the seam to (0, 2)
      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}, true},  // round the whole ring
      {{{3, 1}, {4, 1}, {3, 2}, {4, 2}}, false},                                 // a block under the open row 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.barriers));
    EXPECT_EQ(roomtest::OpenAirBarriers(map, c.barriers).empty(), c.closes);
  }
}

// Two gates side by side in each of two rows: the block closes when each of
// its columns runs from solid to solid, or each of its rows.
TEST(PuzzleCheck, AThickBarrierWallClosesColumnByColumnOrRowByRow) {
  const MapFileRecord map = maptest::RoomFromRows({
      "##.###..",
      "#.....##",
      "#.....#.",
      "##.####.",
  });
  const struct {
    std::set<MapTile> barriers;
    bool closes;
  } cases[] = {
      {{{3, 1}, {4, 1}, {3, 2}, {4, 2}}, true},   // every column between rows 0 and 3
      {{{2, 1}, {3, 1}, {2, 2}, {3, 2}}, false},  // column 2 open above and below
      {{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 1}, {4, 1}, {3, 2}, {4, 2}, {5, 1}, {5, 2}}, true},  // each row
      {{{3, 1}, {4, 1}, {3, 2}}, false},  // ragged: (4, 2) open under (4, 1), (2, 1) open beside it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.barriers));
    EXPECT_EQ(roomtest::OpenAirBarriers(map, c.barriers).empty(), c.closes);
  }
}

}  // namespace
