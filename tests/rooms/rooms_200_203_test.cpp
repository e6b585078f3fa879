// Rooms 200-203, the stage-2 entry, built with the recording factory: what
// each makes in each state, where its doors lead, the gates' switch lists
// and room 201's start of the escape during the collapse.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "rooms/room_builder.h"
#include "rooms/stage1/room_rows.h"
#include "rooms/stage2/room_rows.h"
#include "tests/rooms/room_fixture.h"

namespace {

using roomtest::Door;
using roomtest::Made;
using roomtest::RoomBuild;

constexpr int kActive = kSaveByteCollapseActive;  // 81

class Rooms200To203 : public RoomBuild {};

TEST_F(Rooms200To203, EachRoomInEachStateMakesItsObjectsAndPlaysItsMusic) {
  struct Case {
    int room;
    std::vector<int> setBytes;
    int total;
    std::map<std::string, int> counts;
    std::vector<double> doorsOpen;
    int music;  // currentStageMusic afterwards
    bool visited;
  };
  const Case cases[] = {
      {200,
       {},
       24,
       {{"OBJ_DOOR", 3},
        {"ENE_PAK", 4},
        {"ENE_EYE", 1},
        {"EYE_TANK", 1},
        {"ENE_GATEFIRE", 1},
        {"OBJ_SWITCH", 2},
        {"OBJ_GATE", 3},
        {"OBJ_FLOOR", 1},
        {"ENE_ELELINER", 1},
        {"OBJ_CANDLE", 6},
        {"OBJ_SAVE", 1}},
       {1, 1, 1},
       2,
       true},
      // Room 200 has no collapse variant.
      {200, {kActive}, 24, {}, {1, 1, 1}, 2, true},
      {201, {}, 19, {{"OBJ_DOOR", 3}, {"ENE_LIVINGSWORD", 9}, {"OBJ_CANDLE", 7}}, {1, 1, 1}, 2, true},
      {201,
       {kActive},
       20,
       {{"OBJ_COLLAPSE", 1}, {"OBJ_DOOR", 3}, {"ENE_LIVINGSWORD", 9}, {"OBJ_CANDLE", 7}},
       {0, 0, 0},
       0,
       false},
      {202,
       {},
       21,
       {{"OBJ_DOOR", 1},
        {"ITEM_KNIFE", 1},
        {"ITEM_SEIN", 1},
        {"OBJ_SWITCH", 4},
        {"OBJ_GATE", 9},
        {"OBJ_ZONDECURSOR", 5}},
       {1},
       2,
       true},
      // Taken pickups are still made: they come up dead by themselves.
      {202, {kSaveBytePickupTaken + 26, kSaveBytePickupTaken + 14}, 21, {}, {1}, 2, true},
      {203,
       {},
       19,
       {{"OBJ_DOOR", 2},
        {"ENE_LASERBOX", 2},
        {"ENE_LIVINGSWORD", 2},
        {"ENE_GATEFIRE", 8},
        {"EYE_TANK", 2},
        {"OBJ_CANDLE", 2},
        {"OBJ_SAVE", 1}},
       {1, 1},
       2,
       true},
      {203, {kActive}, 19, {}, {1, 1}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "room " << c.room << " bytes " << testing::PrintToString(c.setBytes));
    currentStageMusic = 2;
    Build(c.room, c.setBytes);
    EXPECT_EQ(static_cast<int>(factory.classes().size()), c.total);
    if (!c.counts.empty()) {
      EXPECT_EQ(factory.countsByClass(), c.counts);
    }
    std::vector<double> open;
    for (const Door& d : Doors(c.room)) open.push_back(d.open);
    EXPECT_EQ(open, c.doorsOpen);
    EXPECT_EQ(currentStageMusic, c.music);
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(c.room)) != 0, c.visited);
  }
  EXPECT_EQ(RoomVisitedByte(200), 175);
  EXPECT_EQ(RoomVisitedByte(203), 178);
}

// Each door lands on the matching door of the room behind it, so going
// through and back returns the player to the door he used.
TEST_F(Rooms200To203, EveryDoorLeadsOntoItsPartnerAndBack) {
  std::vector<Door> doors;
  for (int room : {107, 200, 201, 202, 203}) {
    Build(room, {});
    for (const Door& d : Doors(room)) doors.push_back(d);
  }
  // Doors into rooms built elsewhere: where they lead.
  const std::vector<Door> outward = {
      {200, 35, 43, 0, 208, 5, 7, 32, 1},
      {203, 22, 36, 1, 204, 6, 20, 35, 1},
  };
  EXPECT_EQ(roomtest::ExpectDoorsPairUp(doors, 200, outward), 7);  // all but the doors into rooms 204 and 208
}

TEST_F(Rooms200To203, EveryGateHoldsTheWholeSwitchListOfItsRoom) {
  const struct {
    int room;
    std::vector<double> onTimes;
    int gates;
  } cases[] = {{200, {600, 240}, 3}, {202, {60, 60, 60, 60}, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    Build(c.room, {});
    std::vector<int> switches;
    std::vector<double> onTimes;
    for (size_t k = 0; k < factory.made.size(); ++k) {
      const Made& m = factory.made[k];
      if (m.cls != "OBJ_SWITCH") continue;
      switches.push_back(static_cast<int>(k));
      onTimes.push_back(m.values[2]);
      EXPECT_EQ(m.values[3], 6) << "colour kind";
    }
    EXPECT_EQ(onTimes, c.onTimes);
    switches.push_back(-1);
    int gates = 0;
    for (const Made& m : factory.made) {
      if (m.cls != "OBJ_GATE") continue;
      EXPECT_EQ(m.switchList, switches);
      ++gates;
    }
    EXPECT_EQ(gates, c.gates);
  }
}

// The escape's first leg is started by the step, not by the object: a
// collapse object that found no room must not leave the step unset.
TEST_F(Rooms200To203, Room201StartsTheEscapeStepWhetherOrNotTheCollapseObjectWasMade) {
  const struct {
    const char* name;
    bool refuseCollapse;
    bool fullTable;
    std::vector<std::string> firstMade;
    int total;
  } cases[] = {
      {"made", false, false, {"OBJ_COLLAPSE", "OBJ_DOOR"}, 20},
      {"refused", true, false, {"OBJ_DOOR", "OBJ_DOOR"}, 19},
      {"no free slot", false, true, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    ClearSaveData(SaveData);
    factory.made.clear();
    factory.refuse.clear();
    if (c.refuseCollapse) factory.refuse = {0};
    if (c.fullTable)
      for (int32_t slot = 0; slot < kObjectSlotCount; ++slot) OBJ_TABLE[static_cast<size_t>(slot)] = new OBJ_STATUS(0);
    SaveData.byte(kActive) = 1;
    escapeSequenceStep = 0;
    currentStageMusic = 2;
    BuildRoom(201, Room201Rows(), factory);
    EXPECT_EQ(escapeSequenceStep, 1000);
    EXPECT_EQ(currentStageMusic, 0);
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(201)), 0);
    const std::vector<std::string> classes = factory.classes();
    EXPECT_EQ(static_cast<int>(classes.size()), c.total);
    EXPECT_EQ(std::vector<std::string>(classes.begin(), classes.begin() + std::min<size_t>(2, classes.size())),
              c.firstMade);
  }
  factory.refuse.clear();
  // Outside the collapse the step is left alone.
  ClearWorld();
  ClearSaveData(SaveData);
  escapeSequenceStep = 0;
  BuildRoom(201, Room201Rows(), factory);
  EXPECT_EQ(escapeSequenceStep, 0);
}

}  // namespace
