// The rule that the enemies, switches, candles and markers a room places
// stand where they can act, and that the laser bits' and emitters' beams
// show: on small maps showing what each kind of cell stops, on the data set,
// and in the data tool's check.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/map_fixture.h"
#include "tests/support/survey_cache.h"
#include "tests/tools/old_map.h"
#include "tools/makedata/inspect.h"
#include "tools/roomcheck/object_cells.h"
#include "tools/roomcheck/room_arrivals.h"

namespace roomtest {
namespace {

std::string Lines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& f : faults) text += "\n  " + f;
  return text;
}

// What a cell stops decides what may stand in it: a shot stop buries a
// turret (its needles burst at once) but not a candle, a platform keeps out
// the player but not a turret, a breakable block opens when struck. An
// object whose middle lies on a cell's edge stands in both cells; columns
// wrap round the ring; pixel classes take their values as pixels.
TEST(ObjectCells, ACellKeepsOutWhatItStops) {
  MapFileRecord map = maptest::RoomFromRows({
      "..........",  //
      "..........",  //
      "..#.-B....",  //
      "..........",  //
      "##########",  //
  });
  maptest::CellAt(map, 3, 2) = {0, 14, 10, 0};  // a stud: it stops enemy shots only
  const struct {
    const char* cls;
    Tile tile;
    const char* fault;  // a part of it; "" for none
  } cases[] = {
      {"ENE_PAK", {2, 2}, "stands in the cell (2, 2), type 1, which stops the enemy or its shots"},
      {"ENE_PAK", {3, 2}, "stands in the cell (3, 2), type 10"},
      {"ENE_PAK", {4, 2}, ""},
      {"ENE_PAK", {6, 3}, ""},
      {"ENE_PAK", {1.5, 2}, "the cell (2, 2)"},
      {"ENE_PAK", {12, 2}, "the cell (2, 2)"},
      {"ENE_EXSNOW", {100, 100}, "the cell (2, 2)"},
      {"ENE_EXSNOW", {300, 140}, ""},
      {"OBJ_CANDLE", {2, 2}, "which keeps the player out"},
      {"OBJ_CANDLE", {3, 2}, ""},
      {"OBJ_CANDLE", {4, 2}, "stands in the cell (4, 2), type 14"},
      {"OBJ_CANDLE", {5, 2}, ""},
      {"OBJ_FIREWALL", {7, 4}, "the cell (7, 4)"},
      {"OBJ_DOOR", {2, 2}, ""},
  };
  for (const auto& c : cases) {
    const std::string fault = roomcheck::ObjectCellFault(map, c.cls, c.tile);
    if (*c.fault == '\0')
      EXPECT_EQ(fault, "") << c.cls << " at " << roomcheck::TileText(c.tile);
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos)
          << c.cls << " at " << roomcheck::TileText(c.tile) << ": " << fault;
  }
}

// A switch in open air high over the floor is out of his slash's reach
// however he jumps; a ledge under it brings it in reach, and so does one
// above it that he falls from, steered to its side.
TEST(ObjectCells, ASwitchNeedsAPlaceFromWhichHisSlashReachesIt) {
  std::vector<std::string> rows(16, std::string(24, '.'));
  rows[15] = std::string(24, '#');
  const struct {
    int ledgeRow;  // -1: none
    int ledgeFrom, ledgeTo;
    bool reached;
  } cases[] = {
      {-1, 0, 0, false},
      {7, 4, 6, true},     // under it, three rows down
      {1, 0, 1, true},     // above it, three columns aside
      {1, 16, 17, false},  // above it, far aside
  };
  for (const auto& c : cases) {
    std::vector<std::string> drawn = rows;
    if (c.ledgeRow >= 0)
      for (int x = c.ledgeFrom; x <= c.ledgeTo; ++x)
        drawn[static_cast<size_t>(c.ledgeRow)][static_cast<size_t>(x)] = '#';
    const std::string fault = roomcheck::ObjectCellFault(maptest::RoomFromRows(drawn), "OBJ_SWITCH", {5, 4});
    EXPECT_EQ(fault.empty(), c.reached) << "ledge row " << c.ledgeRow << " from " << c.ledgeFrom << ": " << fault;
  }
}

// A laser bit stands half a tile off its centre, on the side it fires to, and
// its beam draws its first piece a tile on: a wall there ends the beam before
// anything of it shows; one further on, or beside it, leaves it to show. On a
// ring of room 501's size, the bit of (7, 21) firing 15 degrees off straight
// up stands in the cell (7, 20) and its first piece reaches into (7, 19). A
// turning centre sweeps the bit out of such a wall; walled in all round, it
// fires into rock at every angle.
TEST(ObjectCells, ALaserBitsBeamMustShow) {
  constexpr double kUpAndLeft = 3.4033923;  // 195 degrees
  const roomcheck::LaserTurn still{}, turning{3.14159265 / 180, 0, 0}, swinging{0.0080352, 1, 1200};
  const std::vector<std::pair<int, int>> walledIn{{6, 20}, {7, 20}, {8, 20}, {6, 21},
                                                  {8, 21}, {6, 22}, {7, 22}, {8, 22}};
  const struct {
    std::vector<std::pair<int, int>> walls;
    roomcheck::LaserTurn turn;
    const char* fault;  // a part of it; "" for none
  } cases[] = {
      {{}, still, ""},
      {{{7, 20}}, still, "stands in the cell (7, 20), type 1, which stops its beam at once"},
      {{{7, 19}}, still, "fires into the cell (7, 19), type 1, which stops its beam before it shows"},
      {{{7, 18}}, still, ""},
      {{{6, 19}}, still, ""},  // the next step's cell, just past the first piece
      {{{8, 20}}, still, ""},
      {{{7, 21}}, still, ""},  // the centre's own cell is the centre's fault, not the beam's
      {{{7, 20}}, turning, ""},
      {{{7, 20}}, swinging, ""},
      {walledIn, turning, "at every angle its centre turns it through"},
      {walledIn, swinging, "at every angle its centre turns it through"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    MapFileRecord map = maptest::EmptyRoom(36, 46);
    for (const auto& [x, y] : cases[i].walls) maptest::CellAt(map, x, y) = {0, 1, 1, 0};
    const std::string fault = roomcheck::LaserBitFault(map, {7, 21}, kUpAndLeft, cases[i].turn);
    if (*cases[i].fault == '\0')
      EXPECT_EQ(fault, "") << "case " << i;
    else
      EXPECT_NE(fault.find(cases[i].fault), std::string::npos) << "case " << i << ": " << fault;
  }
}

// An emitter hangs from the top of its tile and its beam draws its first
// piece at the foot of the tile under it: a chip that stops enemy shots in
// either ends the beam before that piece, one that lets shots by (a
// platform) or lies further down or aside leaves it to show.
TEST(ObjectCells, AnEmittersBeamMustDrawAPiece) {
  const MapCell wall{0, 1, 1, 0}, stud{0, 14, 10, 0}, enemyStop{0, 1, 6, 0}, platform{0, 1, 14, 0};
  const struct {
    std::pair<int, int> at;
    MapCell cell;
    const char* fault;  // a part of it; "" for none
  } cases[] = {
      {{0, 0}, {}, ""},
      {{5, 5}, wall, "beams into the cell (5, 5), type 1, which stops its beam before it draws a piece"},
      {{5, 4}, wall, "the cell (5, 4), type 1"},
      {{5, 5}, stud, "the cell (5, 5), type 10"},
      {{5, 5}, enemyStop, "the cell (5, 5), type 6"},
      {{5, 5}, platform, ""},
      {{5, 6}, wall, ""},
      {{4, 5}, wall, ""},
  };
  for (const auto& c : cases) {
    MapFileRecord map = maptest::EmptyRoom(12, 10);
    if (c.cell.type != 0) maptest::CellAt(map, c.at.first, c.at.second) = c.cell;
    const std::string fault = roomcheck::EmitterBeamFault(map, {5, 4});
    const std::string where = "type " + std::to_string(c.cell.type) + " at (" + std::to_string(c.at.first) + ", " +
                              std::to_string(c.at.second) + ")";
    if (*c.fault == '\0')
      EXPECT_EQ(fault, "") << where;
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << where << ": " << fault;
  }
}

// One case per stage and room number modulo four, so that the data set's
// rooms are checked side by side.
constexpr std::array kStages{1, 2, 3, 4, 5, 7};

class ObjectCellsOnTheDataSet : public testing::TestWithParam<int> {};

TEST_P(ObjectCellsOnTheDataSet, EveryObjectStandsWhereItActs) {
  const int stage = kStages[static_cast<size_t>(GetParam() / 4)];
  for (int room : roomcheck::GameRooms()) {
    if (room / 100 != stage || room % 4 != GetParam() % 4) continue;
    const std::optional<MapFileRecord> map = maptest::BuiltRoomMap(room);
    if (!map) continue;
    const std::vector<std::string> faults = roomcheck::ObjectCellFaults(room, *map, maptest::BuiltDataSurvey());
    EXPECT_TRUE(faults.empty()) << "room " << room << ":" << Lines(faults);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStage, ObjectCellsOnTheDataSet, testing::Range(0, static_cast<int>(kStages.size()) * 4),
                         [](const testing::TestParamInfo<int>& i) {
                           return "Rooms" + std::to_string(kStages[static_cast<size_t>(i.param / 4)]) + "xxMod4Is" +
                                  std::to_string(i.param % 4);
                         });

// Every object the table lets stand in rock still does, with its reason: an
// entry the map or the room's rows no longer need is taken off.
TEST(ObjectCells, EveryObjectListedInRockStandsThere) {
  for (const roomcheck::ObjectInRock& o : roomcheck::ObjectsInRock()) {
    EXPECT_NE(std::string(o.reason), "") << o.room << " " << o.cls;
    if (o.anyTile) continue;
    const std::optional<MapFileRecord> map = maptest::BuiltRoomMap(o.room);
    ASSERT_TRUE(map) << o.room;
    EXPECT_NE(roomcheck::ObjectCellFault(*map, o.cls, o.tile), "")
        << "room " << o.room << ": " << o.cls << " at " << roomcheck::TileText(o.tile) << " stands free now";
  }
}

// The data tool's check names the room's object the map buries, and fails:
// room 105 with a wall put back on its pak (5, 13).
TEST(ObjectCells, TheDataToolsCheckRefusesAMapThatBuriesAnEnemy) {
  std::optional<MapFileRecord> map = maptest::BuiltRoomMap(105);
  ASSERT_TRUE(map);
  maptest::CellAt(*map, 5, 13) = {0, 1, 1, 0};
  const std::filesystem::path file = maptest::BuiltMapFolder() / "105.maq";
  std::string message;
  EXPECT_FALSE(makedata::CheckFile(file.string(), WriteMapFile(*map, {}), message));
  EXPECT_NE(message.find("what the map keeps from acting:\n  ENE_PAK at (5, 13) stands in the cell (5, 13), type 1"),
            std::string::npos)
      << message;
}

// The data tool's check refuses room 501's map as it stood when blocks over
// five of its bits hid their beams, naming each bit by its centre.
TEST(ObjectCells, TheDataToolsCheckRefusesAMapThatHidesLaserBeams) {
  const std::optional<MapFileRecord> map = OldMap(501);
  ASSERT_TRUE(map);
  const std::filesystem::path file = maptest::BuiltMapFolder() / "501.maq";
  std::string message;
  EXPECT_FALSE(makedata::CheckFile(file.string(), WriteMapFile(*map, {}), message));
  for (const char* bit : {"of the centre at (1, 21), 195 degrees, stands in the cell (1, 20), type 1",
                          "of the centre at (19, 21), 195 degrees, stands in the cell (19, 20), type 1",
                          "of the centre at (31, 21), 195 degrees, stands in the cell (31, 20), type 1",
                          "of the centre at (15, 28), 165 degrees, stands in the cell (15, 27), type 1",
                          "of the centre at (20, 36), 195 degrees, stands in the cell (20, 35), type 1"})
    EXPECT_NE(message.find(std::string("ENE_LASERBIT ") + bit), std::string::npos) << bit << "\n" << message;
  size_t count = 0;
  for (size_t at = message.find("ENE_LASERBIT "); at != std::string::npos; at = message.find("ENE_LASERBIT ", at + 1))
    ++count;
  EXPECT_EQ(count, 5u) << message;
}

// The same old map of room 501 hung the emitter (1, 7) over a block that
// stopped its beam before it drew a piece; the emitter (7, 7) beamed down to
// the floor of row 9.
TEST(ObjectCells, TheDataToolsCheckRefusesAMapThatWallsInAnEmittersBeam) {
  const std::optional<MapFileRecord> map = OldMap(501);
  ASSERT_TRUE(map);
  std::string message;
  EXPECT_FALSE(makedata::CheckFile((maptest::BuiltMapFolder() / "501.maq").string(), WriteMapFile(*map, {}), message));
  EXPECT_NE(message.find("ENE_ELELINER at (1, 7) beams into the cell (1, 8), type 1, which stops its beam before it "
                         "draws a piece"),
            std::string::npos)
      << message;
  EXPECT_EQ(message.find("ENE_ELELINER at (7, 7)"), std::string::npos) << message;
}

}  // namespace
}  // namespace roomtest
