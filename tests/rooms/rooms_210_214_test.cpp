// Rooms 210-214, the far side of stage 2, built with the recording factory:
// what each makes and in which order, where its doors lead, and that no
// progress byte changes any of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/world/session_globals.h"
#include "rooms/room_builder.h"
#include "rooms/stage2/room_rows.h"
#include "tests/rooms/room_fixture.h"

namespace {

using roomtest::Door;
using roomtest::Made;
using roomtest::RoomBuild;

class Rooms210To214 : public RoomBuild {};

// Entered from stage 3 or 4 the rooms bring the stage-2 track back.
TEST_F(Rooms210To214, EachRoomMakesItsObjectsMarksItsVisitAndPlaysTheStageTrack) {
  const struct {
    int room;
    int total;
    std::map<std::string, int> counts;
  } cases[] = {
      {210,
       45,
       {{"OBJ_DOOR", 3},
        {"ENE_PAK", 8},
        {"ENE_SHADOWSWORD", 4},
        {"ENE_LIVINGSWORD", 8},
        {"OBJ_SWITCH", 2},
        {"OBJ_CANDLE", 19},
        {"ITEM_SEIN", 1}}},
      {211, 9, {{"OBJ_DOOR", 2}, {"OBJ_SWITCH", 1}, {"OBJ_GATE", 5}, {"ITEM_SEIN", 1}}},
      {212,
       27,
       {{"OBJ_DOOR", 3},
        {"ENE_PAK", 4},
        {"ENE_FLAK", 4},
        {"OBJ_CANDLE", 2},
        {"ITEM_DASH", 1},
        {"OBJ_ZONDECURSOR", 13}}},
      {213, 7, {{"OBJ_DOOR", 1}, {"OBJ_ELEWALL", 5}, {"ITEM_NEEDLE", 1}}},
      {214,
       59,
       {{"OBJ_DOOR", 3},
        {"ENE_LIVINGSWORD", 4},
        {"ENE_LASERBOX", 6},
        {"ENE_GATEFIRE", 4},
        {"OBJ_FIREWALL", 36},
        {"OBJ_CANDLE", 4},
        {"ITEM_LIFE", 1},
        {"OBJ_ZONDECURSOR", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    for (int playing : {2, 3}) {
      currentStageMusic = playing;
      sounds.clear();
      Build(c.room);
      EXPECT_EQ(static_cast<int>(factory.classes().size()), c.total);
      EXPECT_EQ(factory.countsByClass(), c.counts);
      EXPECT_EQ(SaveData.byte(RoomVisitedByte(c.room)), 1);
      EXPECT_EQ(currentStageMusic, 2);
      const bool loaded = std::any_of(sounds.events(1).begin(), sounds.events(1).end(),
                                      [](const auto& e) { return e.path == "data/bgm/stage2.ogg"; });
      EXPECT_EQ(loaded, playing != 2) << "playing " << playing;
    }
  }
  EXPECT_EQ(RoomVisitedByte(210), 185);
  EXPECT_EQ(RoomVisitedByte(214), 189);
}

// No row has a condition: the bytes other rooms vary on (stopped time, the
// collapse, the power, taken pickups) leave every room as it is.
TEST_F(Rooms210To214, NoProgressByteChangesWhatARoomMakes) {
  const std::vector<int> bytes = {kSaveByteTimeStop,        kSaveByteCollapseActive,   kSaveBytePowerOn,
                                  kSaveBytePickupTaken + 7, kSaveBytePickupTaken + 22, kSaveBytePickupTaken + 25};
  for (int room = 210; room <= 214; ++room) {
    SCOPED_TRACE(room);
    Build(room);
    std::vector<std::pair<std::string, std::vector<double>>> plain;
    for (const Made& m : factory.made) plain.emplace_back(m.cls, m.values);
    Build(room, bytes);
    std::vector<std::pair<std::string, std::vector<double>>> progressed;
    for (const Made& m : factory.made) progressed.emplace_back(m.cls, m.values);
    EXPECT_EQ(progressed, plain);
  }
}

// Each door lands on the matching door of the room behind it, so going
// through and back returns the player to the door he used.
TEST_F(Rooms210To214, EveryDoorLeadsOntoItsPartnerAndBack) {
  std::vector<Door> doors;
  for (int room = 210; room <= 214; ++room) {
    Build(room);
    for (const Door& d : Doors(room)) doors.push_back(d);
  }
  // Doors into rooms built elsewhere: where they lead.
  const std::vector<Door> outward = {
      {210, 18, 33, 1, 208, 40, 34, 42, 1}, {211, 21, 55, 1, 208, 22, 5, 43, 1}, {212, 49, 25, 0, 205, 0, 45, 38, 1},
      {212, 24, 25, 0, 205, 22, 43, 39, 1}, {212, 24, 6, 1, 400, 39, 16, 46, 1}, {214, 24, 23, 0, 300, 32, 33, 82, 1},
  };
  for (const Door& d : doors) EXPECT_EQ(d.open, 1) << testing::PrintToString(d);
  EXPECT_EQ(roomtest::ExpectDoorsPairUp(doors, 210, outward), 6);  // 210-214, 210-211, 213-214, both ways
  EXPECT_EQ(std::ranges::count_if(doors, [](const Door& d) { return d.destRoom < 210 || d.destRoom > 214; }),
            std::ssize(outward));
}

// The flames come first, one per column in order, so the candles, the pickup
// and the marker take the slots after them.
TEST_F(Rooms210To214, Room214LaysOneFlameOnEachColumnOfRow9BeforeItsCandles) {
  Build(214);
  const std::vector<std::string> classes = factory.classes();
  std::vector<double> flameColumns;
  for (const Made* m : MadeOf("OBJ_FIREWALL")) {
    flameColumns.push_back(m->values[0]);
    EXPECT_EQ(m->values[1], 9) << "row";
    EXPECT_EQ(m->values[2], 1) << "orientation";
    EXPECT_EQ(m->values[3], 0) << "variant";
  }
  std::vector<double> columns(36);
  for (size_t x = 0; x < columns.size(); ++x) columns[x] = static_cast<double>(x);
  EXPECT_EQ(flameColumns, columns);
  const auto lastFlame = std::find(classes.rbegin(), classes.rend(), "OBJ_FIREWALL").base() - classes.begin();
  const auto firstCandle = std::find(classes.begin(), classes.end(), "OBJ_CANDLE") - classes.begin();
  EXPECT_EQ(lastFlame, firstCandle);
  EXPECT_EQ(std::vector<std::string>(classes.begin() + firstCandle, classes.end()),
            (std::vector<std::string>{"OBJ_CANDLE", "OBJ_CANDLE", "OBJ_CANDLE", "OBJ_CANDLE", "ITEM_LIFE",
                                      "OBJ_ZONDECURSOR"}));
}

// Each pair of gate fires on a column sets off both ways along the ring.
TEST_F(Rooms210To214, Room214GateFiresOfAColumnStartInOppositeDirections) {
  Build(214);
  std::map<double, std::vector<double>> speedsByColumn;
  for (const Made* m : MadeOf("ENE_GATEFIRE")) {
    EXPECT_EQ(m->values[2], 0) << "orientation";
    speedsByColumn[m->values[0]].push_back(m->values[3]);
  }
  EXPECT_EQ(speedsByColumn, (std::map<double, std::vector<double>>{{15, {1, -1}}, {33, {1, -1}}}));
}

TEST_F(Rooms210To214, EachGateOfRoom211HoldsItsOneSwitch) {
  Build(211);
  ASSERT_EQ(MadeOf("OBJ_SWITCH").size(), 1u);
  EXPECT_EQ(MadeOf("OBJ_SWITCH")[0]->values, (std::vector<double>{3, 41, 720, 6}));
  const int switchCall = static_cast<int>(MadeOf("OBJ_SWITCH")[0] - factory.made.data());
  const std::vector<const Made*> gates = MadeOf("OBJ_GATE");
  ASSERT_EQ(gates.size(), 5u);
  for (const Made* gate : gates) EXPECT_EQ(gate->switchList, (std::vector<int>{switchCall, -1}));
}

}  // namespace
