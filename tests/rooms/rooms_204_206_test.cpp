// Rooms 204-206 built with the recording factory: room 204's three variants
// with the doors written into the dividing gate, room 205's eighty objects
// and its warp sealed by the switch, and where every door of the three rooms
// leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/world/session_globals.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"
#include "rooms/stage2/room_rows.h"
#include "tests/rooms/room_fixture.h"

namespace {

using roomtest::Door;
using roomtest::Made;
using roomtest::RoomBuild;

constexpr int kWarpSwitch = kSaveByteWarpSwitchOn;        // 59
constexpr int kGateBeaten = kSaveByteDivideGateBeaten;    // 60
constexpr int kSegmentTaken = kSaveBytePickupTaken + 37;  // 42

class Rooms204To206 : public RoomBuild {};
using roomtest::LinkList;

TEST_F(Rooms204To206, Room204PlacesTheGateOnlyWhileTheSwitchIsOnAndItStandsAndHandsItBothDoors) {
  const std::vector<std::string> kSwitches(8, "OBJ_SWITCH");
  auto then = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const LinkList kGateLinks{{"BOSS_DIVIDEGATE", 6, 0}, {"BOSS_DIVIDEGATE", 26, 1}};
  struct Case {
    const char* name;
    std::vector<int> setBytes;
    std::vector<std::string> classes;
    std::vector<double> doorsOpen;  // entrance, exit
    LinkList links;
  };
  const Case cases[] = {
      {"open passage", {}, then({"OBJ_DOOR", "OBJ_DOOR"}, kSwitches), {1, 1}, {}},
      {"the gate waits",
       {kWarpSwitch},
       then({"BOSS_DIVIDEGATE", "OBJ_DOOR", "OBJ_DOOR"}, kSwitches),
       {1, 0},
       kGateLinks},
      {"beaten, segment left", {kGateBeaten}, then({"OBJ_DOOR", "OBJ_DOOR", "ITEM_SEGMENT"}, kSwitches), {1, 1}, {}},
      {"beaten, segment taken", {kGateBeaten, kSegmentTaken}, then({"OBJ_DOOR", "OBJ_DOOR"}, kSwitches), {1, 1}, {}},
      // Once beaten the switch no longer matters.
      {"beaten, switch on",
       {kGateBeaten, kWarpSwitch},
       then({"OBJ_DOOR", "OBJ_DOOR", "ITEM_SEGMENT"}, kSwitches),
       {1, 1},
       {}},
      {"beaten, switch on, segment taken",
       {kGateBeaten, kWarpSwitch, kSegmentTaken},
       then({"OBJ_DOOR", "OBJ_DOOR"}, kSwitches),
       {1, 1},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    currentStageMusic = 2;  // the track of room 203 still playing
    Build(204, c.setBytes);
    EXPECT_EQ(factory.classes(), c.classes);
    std::vector<double> open;
    for (const Door& d : Doors(204)) open.push_back(d.open);
    EXPECT_EQ(open, c.doorsOpen);
    EXPECT_EQ(Links(), c.links);
    for (const Made& m : factory.made) {
      if (m.cls == "BOSS_DIVIDEGATE") {
        EXPECT_EQ(m.values, (std::vector<double>{26, 8}));
      } else if (m.cls == "ITEM_SEGMENT") {
        EXPECT_EQ(m.values, (std::vector<double>{26, 16, 37, 1}));
      } else if (m.cls == "OBJ_SWITCH") {
        EXPECT_EQ(std::vector<double>(m.values.begin() + 2, m.values.end()), (std::vector<double>{0, 7}))
            << "on-time 0: a strike lights nothing for long";
      }
    }
    EXPECT_EQ(currentStageMusic, 0) << "silent in every variant";
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(204)), 1);
  }
}

// A door that finds no free slot leaves its own field empty; the other door
// still goes into its own field, not into the first.
TEST_F(Rooms204To206, Room204sGateKeepsEachDoorInItsOwnFieldWhenOneWasNotMade) {
  const struct {
    const char* name;
    std::set<int> refuse;  // call numbers: 0 the gate, 1 the entrance, 2 the exit
    LinkList links;
  } cases[] = {
      {"entrance not made", {1}, {{"BOSS_DIVIDEGATE", 26, 1}}},
      {"exit not made", {2}, {{"BOSS_DIVIDEGATE", 6, 0}}},
      {"gate not made", {0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    factory.refuse = c.refuse;
    Build(204, {kWarpSwitch});
    EXPECT_EQ(Links(), c.links);
    EXPECT_EQ(factory.classes().size(), 10u);
  }
}

TEST_F(Rooms204To206, Room205MakesItsEightyObjectsWithTheWarpSealedByTheSwitch) {
  for (bool switchOn : {false, true}) {
    SCOPED_TRACE(switchOn);
    currentStageMusic = 2;
    Build(205, switchOn ? std::vector<int>{kWarpSwitch} : std::vector<int>{});
    EXPECT_EQ(factory.classes().size(), 80u);
    EXPECT_EQ(factory.countsByClass(), (std::map<std::string, int>{{"OBJ_DOOR", 4},
                                                                   {"OBJ_WARP", 1},
                                                                   {"OBJ_FLOOR", 1},
                                                                   {"ENE_GATEFIRE", 4},
                                                                   {"OBJ_CANDLE", 13},
                                                                   {"ITEM_LIFE", 1},
                                                                   {"OBJ_SAVE", 1},
                                                                   {"OBJ_ZONDECURSOR", 55}}));
    std::vector<std::vector<double>> markers;
    for (const Made& m : factory.made) {
      if (m.cls == "OBJ_WARP") {
        EXPECT_EQ(m.values, (std::vector<double>{0, 26, 205, 22, 7, switchOn ? 1.0 : 0.0, 60}));
      } else if (m.cls == "OBJ_FLOOR") {
        EXPECT_EQ(m.values, (std::vector<double>{22, 32, 1, 0, 2, 1, 4}));
      } else if (m.cls == "ITEM_LIFE") {
        EXPECT_EQ(m.values, (std::vector<double>{26, 10, 2}));
      } else if (m.cls == "OBJ_ZONDECURSOR") {
        markers.push_back(m.values);
      }
    }
    ASSERT_EQ(markers.size(), 55u);
    // The pillars row by row, the bar along row 15, then the loose ones.
    const std::vector<std::vector<double>> firstRow{{13, 8}, {14, 8}, {30, 8}, {31, 8}};
    EXPECT_EQ(std::vector(markers.begin(), markers.begin() + 4), firstRow);
    EXPECT_EQ(markers[28], (std::vector<double>{13, 15}));
    EXPECT_EQ(markers[31], (std::vector<double>{31, 15}));
    EXPECT_EQ(markers[32], (std::vector<double>{15, 15}));
    EXPECT_EQ(markers[46], (std::vector<double>{29, 15}));
    const std::vector<std::vector<double>> loose{{0, 46},  {21, 40}, {22, 40}, {23, 40},
                                                 {21, 44}, {23, 44}, {20, 47}, {24, 47}};
    EXPECT_EQ(std::vector(markers.begin() + 47, markers.end()), loose);
    EXPECT_EQ(currentStageMusic, 2);
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(205)), 1);
  }
  Build(206, {});
  EXPECT_EQ(factory.countsByClass(),
            (std::map<std::string, int>{{"OBJ_DOOR", 3}, {"OBJ_CANDLE", 4}, {"ITEM_SEIN", 1}}));
  EXPECT_EQ(factory.made.back().values, (std::vector<double>{3, 12, 10}));
  EXPECT_EQ(SaveData.byte(RoomVisitedByte(206)), 1);
  EXPECT_EQ(std::vector<int>({RoomVisitedByte(204), RoomVisitedByte(205), RoomVisitedByte(206)}),
            std::vector<int>({179, 180, 181}));
}

// Each door lands on the matching door of the room behind it and back; the
// exceptions are room 206's door into room 105, which sets the player down
// beside that room's door, and the doors into room 212, built elsewhere.
TEST_F(Rooms204To206, EveryDoorLeadsOntoItsPartnerAndBack) {
  std::vector<Door> doors;
  for (int room : {106, 203, 204, 205, 206}) {
    Build(room, {});
    for (const Door& d : Doors(room)) doors.push_back(d);
  }
  const std::vector<Door> elsewhere = {
      {205, 0, 45, 1, 212, 49, 25, 38, 1},
      {205, 22, 43, 1, 212, 24, 25, 39, 1},
      {206, 41, 13, 0, 105, 14, 6, 13, 1},
  };
  EXPECT_EQ(roomtest::ExpectDoorsPairUp(doors, 204, elsewhere), 9 - 3);
  // Room 105's door to room 206 comes back onto the door that left it.
  Build(105, {});
  const std::vector<Door> from105 = Doors(105);
  const auto to206 = std::find_if(from105.begin(), from105.end(), [](const Door& d) { return d.destRoom == 206; });
  ASSERT_NE(to206, from105.end());
  EXPECT_EQ(*to206, (Door{105, 12, 6, 1, 206, 41, 13, 13, 1}));
}

}  // namespace
