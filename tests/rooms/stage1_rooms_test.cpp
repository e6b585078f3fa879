// Rooms 101-107 built with the recording factory in their states: what each
// makes, which doors open, the music; room 102's door to the observer and
// room 103's height pull.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/world/session_globals.h"
#include "player/my_status.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_102.h"
#include "rooms/stage1/room_103.h"
#include "rooms/stage1/room_rows.h"
#include "tests/rooms/room_fixture.h"

namespace {

using roomtest::Made;
using roomtest::RoomBuild;

// The states below are built from these bytes: sealed with active is the running collapse, sealed
// with stopped is stopped time after it, and some rows set all three to show that a room ignores
// one of them.
constexpr int kSealed = kSaveByteCollapseSealed;  // 80
constexpr int kActive = kSaveByteCollapseActive;  // 81
constexpr int kStopped = kSaveByteTimeStop;       // 84

class Stage1Rooms : public RoomBuild {};

// A table test: each row builds one room with the listed save bytes set and compares the recorded
// objects, doors and music. Room 102 shows how the rows relate: 31 objects normally; in the
// collapse its 2 switches, 3 gates and 3 firewalls are gone and one collapse object is added, 31 -
// 8 + 1 = 24.
TEST_F(Stage1Rooms, EachRoomInEachStateMakesItsObjectsAndOpensItsDoors) {
  struct Case {
    int room;
    std::vector<int> setBytes;
    // Checked in every row, so a row without counts still notices an object gained or lost.
    int total;
    std::map<std::string, int> counts;  // empty: not checked
    // One entry per door of the room, 1 for open and 0 for shut, so the length of the list also
    // checks the number of doors.
    std::vector<double> doorsOpen;
    int music;  // currentStageMusic afterwards
  };
  const Case cases[] = {
      {101,
       {},
       20,
       {{"OBJ_DOOR", 2}, {"ITEM_LIFE", 1}, {"ITEM_SLIDING", 1}, {"OBJ_FIREWALL", 4}, {"OBJ_CANDLE", 12}},
       {1, 1},
       1},
      // The collapse with time running plays the track although room 100 is
      // silent then.
      {101, {kSealed, kActive}, 20, {}, {1, 1}, 1},
      {101,
       {kSealed, kStopped},
       16,
       {{"OBJ_DOOR", 2}, {"ITEM_LIFE", 1}, {"ITEM_SLIDING", 1}, {"OBJ_CANDLE_STOP", 12}},
       {1, 1},
       0},
      {102,
       {},
       31,
       {{"OBJ_DOOR", 4},
        {"ENE_EYE", 5},
        {"OBJ_SWITCH", 2},
        {"OBJ_GATE", 3},
        {"OBJ_FIREWALL", 3},
        {"OBJ_FLOOR", 1},
        {"OBJ_CANDLE", 8},
        {"OBJ_ZONDECURSOR", 5}},
       {1, 1, 1, 1},
       1},
      {102,
       {kSealed, kActive},
       24,
       {{"OBJ_COLLAPSE", 1},
        {"OBJ_DOOR", 4},
        {"ENE_EYE", 5},
        {"OBJ_FLOOR", 1},
        {"OBJ_CANDLE", 8},
        {"OBJ_ZONDECURSOR", 5}},
       {1, 0, 0, 0},
       0},
      {102,
       {kSealed, kStopped},
       23,
       {{"OBJ_DOOR", 4}, {"ENE_EYE_STOP", 5}, {"OBJ_FLOOR", 1}, {"OBJ_CANDLE_STOP", 8}, {"OBJ_ZONDECURSOR", 5}},
       {1, 1, 1, 0},
       0},
      {103, {}, 4, {{"CTLSTAGE_103", 1}, {"OBJ_DOOR", 1}, {"BOSS_OBSERVER", 1}, {"ITEM_SEGMENT", 1}}, {1}, 0},
      {103,
       {kSealed, kActive},
       4,
       {{"OBJ_COLLAPSE", 1}, {"OBJ_DOOR", 1}, {"BOSS_OBSERVER", 1}, {"ITEM_SEGMENT", 1}},
       {1},
       0},
      {103, {kSealed, kStopped}, 10, {{"OBJ_DOOR", 1}, {"BOSS_OBSERVER_DEAD", 1}, {"BOSS_OBSERVER_FLAK", 8}}, {1}, 0},
      {104, {}, 10, {{"OBJ_DOOR", 3}, {"ENE_EYE", 4}, {"OBJ_CANDLE", 3}}, {1, 1, 1}, 1},
      {104, {kSealed, kActive}, 11, {}, {1, 0, 0}, 0},
      // Unlike rooms 100 and 102, stopped time leaves its onward doors shut.
      {104, {kSealed, kStopped}, 10, {{"OBJ_DOOR", 3}, {"ENE_EYE_STOP", 4}, {"OBJ_CANDLE_STOP", 3}}, {1, 0, 0}, 0},
      {105,
       {},
       47,
       {{"OBJ_DOOR", 4},
        {"ENE_EYE", 2},
        {"ENE_PAK", 6},
        {"ENE_LASERBOX", 2},
        {"OBJ_SWITCH", 5},
        {"OBJ_GATE", 14},
        {"OBJ_FIREWALL", 3},
        {"OBJ_CANDLE", 11}},
       {1, 1, 1, 1},
       1},
      {105, {kSealed, kActive}, 26, {}, {1, 0, 0, 0}, 0},
      // No frozen-time variant: live enemies and the collapse object stay.
      {105, {kSealed, kActive, kStopped}, 26, {}, {1, 0, 0, 0}, 0},
      {106,
       {},
       30,
       {{"OBJ_DOOR", 9}, {"OBJ_SAVE", 3}, {"OBJ_CANDLE", 9}, {"OBJ_ZONDECURSOR", 9}},
       {1, 1, 1, 1, 1, 1, 1, 1, 1},
       1},
      {106, {kSealed}, 27, {}, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {106, {kSealed, kActive}, 28, {}, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {107, {}, 19, {{"OBJ_DOOR", 4}, {"ENE_EYE", 1}, {"OBJ_CANDLE", 5}, {"OBJ_ZONDECURSOR", 9}}, {1, 1, 1, 1}, 1},
      {107, {kSealed, kActive, kStopped}, 19, {}, {1, 1, 1, 1}, 1},
      {108,
       {},
       31,
       {{"OBJ_DOOR", 2}, {"ENE_EYE", 2}, {"ENE_PAK", 14}, {"EYE_TANK", 1}, {"OBJ_SAVE", 1}, {"OBJ_CANDLE", 11}},
       {1, 1},
       1},
      {108, {kSealed, kActive, kStopped}, 31, {}, {1, 1}, 1},
      {109, {}, 53, {{"OBJ_DOOR", 3}, {"ENE_PAK", 13}, {"OBJ_CANDLE", 15}, {"OBJ_ZONDECURSOR", 22}}, {1, 1, 1}, 1},
      {110, {}, 19, {{"OBJ_DOOR", 2}, {"EYE_TANK", 6}, {"OBJ_CANDLE", 10}, {"SHADOW_GATE", 1}}, {1, 0}, 1},
      {110,
       {kSaveByteShadowGateBeaten},
       20,
       {{"OBJ_DOOR", 2}, {"EYE_TANK", 6}, {"OBJ_CANDLE", 10}, {"OBJ_SAVE", 1}, {"ITEM_SEGMENT", 1}},
       {1, 1},
       1},
      // The segment taken (pickupTaken 39 is byte 44).
      {110, {kSaveByteShadowGateBeaten, kSaveBytePickupTaken + 39}, 19, {}, {1, 1}, 1},
      {111,
       {},
       28,
       {{"OBJ_DOOR", 3},
        {"ENE_LASERBOX", 3},
        {"OBJ_SWITCH", 3},
        {"OBJ_CANDLE", 12},
        {"ITEM_GRAVITY", 1},
        {"OBJ_ZONDECURSOR", 6}},
       {1, 1, 1},
       1},
      {112,
       {},
       42,
       {{"OBJ_DOOR", 1},
        {"ENE_LASERBOX", 28},
        {"OBJ_FLOOR", 4},
        {"OBJ_DASHSEAL", 4},
        {"OBJ_CANDLE", 4},
        {"ITEM_SEIN", 1}},
       {1},
       1},
      {113, {}, 83, {{"OBJ_DOOR", 1}, {"OBJ_SWITCH", 16}, {"OBJ_GATE", 65}, {"ITEM_SEIN", 1}}, {1}, 1},
      {114, {}, 55, {{"OBJ_DOOR", 1}, {"CTLSTAGE_114", 1}, {"OBJ_CANDLE", 52}, {"ITEM_LIFE", 1}}, {1}, 1},
      {115,
       {},
       62,
       {{"OBJ_DOOR", 3},
        {"ENE_PAK", 2},
        {"EYE_TANK", 2},
        {"ENE_LASERBOX", 22},
        {"OBJ_FIREWALL", 1},
        {"OBJ_CANDLE", 3},
        {"OBJ_SWITCH", 1},
        {"OBJ_GATE", 5},
        {"OBJ_SWITCH2_CTR", 1},
        {"OBJ_SWITCH2", 2},
        {"OBJ_GATE2", 10},
        {"ITEM_FORCE", 1},
        {"OBJ_FLOORWALL", 3},
        {"OBJ_FLOOR", 3},
        {"OBJ_ZONDECURSOR", 3}},
       {1, 1, 1},
       1},
      {115, {kSealed, kActive, kStopped}, 62, {}, {1, 1, 1}, 1},
      {116, {}, 39, {{"OBJ_DOOR", 1}, {"ENE_PAK", 37}, {"ITEM_CROSS", 1}}, {1}, 1},
      {117, {}, 2, {{"OBJ_DOOR", 1}, {"OBJ_CLOCK", 1}}, {1}, 0},
      {117, {kStopped}, 2, {}, {1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "room " << c.room << " bytes " << testing::PrintToString(c.setBytes));
    // The music is a global that outlives a build. Without this reset a 1 left by the row before
    // could pass for music this room started.
    currentStageMusic = 0;
    Build(c.room, c.setBytes);
    EXPECT_EQ(static_cast<int>(factory.classes().size()), c.total);
    // An empty map stands for "not checked" and must skip the comparison, since a built room
    // always has some class to count and would never equal it.
    if (!c.counts.empty()) {
      EXPECT_EQ(factory.countsByClass(), c.counts);
    }
    EXPECT_EQ(DoorsOpen(), c.doorsOpen);
    EXPECT_EQ(currentStageMusic, c.music);
    // Both sides must agree: if the active byte is set and a collapse object was made, it has to
    // be the first object. A room that makes none in the collapse passes with both sides false.
    EXPECT_EQ(factory.made.front().cls == "OBJ_COLLAPSE",
              SaveData.byte(kActive) != 0 && factory.countsByClass().contains("OBJ_COLLAPSE"));
  }
}

// Room 103's two false rows come after a row that writes the same visited byte, so they hold only
// because Build does not carry save bytes from one case into the next.
TEST_F(Stage1Rooms, TheVisitedByteFollowsTheRoomsState) {
  const struct {
    int room;
    std::vector<int> setBytes;
    bool visited;
  } cases[] = {
      {101, {kSealed, kStopped}, true},
      {103, {}, true},
      // The observer's room marks itself visited only with time running and
      // no collapse.
      {103, {kSealed, kActive}, false},
      {103, {kSealed, kStopped}, false},
      {106, {kSealed, kActive}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    Build(c.room, c.setBytes);
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(c.room)) != 0, c.visited);
  }
}

// Calls the door's condition directly instead of building room 102, so the test prepares the save
// data by itself. Unsealed or stopped time opens the door with nothing held; sealed in running
// time asks for the segments and the talk together.
TEST_F(Stage1Rooms, TheDoorTo103OpensInTheSealedCollapseOnlyWithElevenSegmentsAndTheTalk) {
  // Indices into pickupTaken, not save byte numbers: index 39 is byte 44. The list passes over 43,
  // which the door does not ask for.
  constexpr int kSegments[] = {35, 36, 37, 38, 39, 40, 41, 42, 44, 45, 46};
  constexpr int kTalkHeard = 151;
  const struct {
    const char* name;
    bool sealed, stopped, allSegments;
    // Taken away again after allSegments has filled the list, so a row can lack exactly one
    // pickup. The rows try both ends of the list, 35 and 46, and the unlisted 43.
    int missingSegment;  // -1: none
    bool talkHeard;
    bool open;
  } cases[] = {
      {"not sealed, nothing held", false, false, false, -1, false, true},
      {"sealed, everything", true, false, true, -1, true, true},
      {"sealed, segment 35 missing", true, false, true, 35, true, false},
      {"sealed, segment 46 missing", true, false, true, 46, true, false},
      {"sealed, talk not heard", true, false, true, -1, false, false},
      {"sealed, segment 43 is not asked for", true, false, true, 43, true, true},
      {"sealed in stopped time, nothing held", true, true, false, -1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing here goes through Build, so pickups and the talk from the previous row would
    // otherwise still count.
    ClearSaveData(SaveData);
    SaveData.byte(kSealed) = c.sealed;
    SaveData.byte(kStopped) = c.stopped;
    if (c.allSegments) {
      for (int s : kSegments) SaveData.pickupTaken[s] = 1;
      // Index 43 is set as well, so the row that removes it differs from the "everything" row in
      // that one pickup and nothing else.
      SaveData.pickupTaken[43] = 1;
    }
    // Has to follow the fill above, which would otherwise set the missing segment again.
    if (c.missingSegment >= 0) SaveData.pickupTaken[c.missingSegment] = 0;
    SaveData.byte(kTalkHeard) = c.talkHeard;
    EXPECT_EQ(DoorTo103Opens(), c.open);
  }
}

// The expected pushes fit the squared distance from -1200 divided by 900000, signed toward that
// height: at -1300 the distance is 100, and 10000 / 900000 gives 0.011111; at -4200 it is 3000,
// and 9000000 / 900000 gives 10. At -1000 and -500 the push is not touched.
TEST_F(Stage1Rooms, Room103PullsThePlayerTowardHeightMinus1200) {
  const struct {
    float y;
    float pushY;
  } cases[] = {
      {-1000, 7},  // not above the line: left as it was
      {-500, 7},  {-1100, -0.011111f}, {-1300, 0.011111f}, {-1200, 0}, {-4200, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    gamePlayer.y = c.y;
    // A value the pull gives in none of the rows, so a 7 afterwards proves that pushY was not
    // written, which a 0 could not.
    gamePlayer.pushY = 7;
    CTLSTAGE_103::PullTowardHeight();
    EXPECT_NEAR(gamePlayer.pushY, c.pushY, 1e-5f);
  }
}

// Step 0 means that no escape is running and must stay 0 through the collapse build; a running
// one, here at 1500, jumps to 4000.
TEST_F(Stage1Rooms, Room103MovesARunningEscapeOnToItsLegOnly) {
  for (const int step : {0, 1500}) {
    SCOPED_TRACE(step);
    Build(103, {});
    // Set between the two builds, so that the change checked below can come only from the collapse
    // build.
    escapeSequenceStep = step;
    Build(103, {kSealed, kActive});
    EXPECT_EQ(escapeSequenceStep, step == 0 ? 0 : 4000);
  }
  // The step is a global, and a value left here would look like a running escape to whatever is
  // built next.
  escapeSequenceStep = 0;
}

// In stopped time the room cuts the cannons' pictures after the remains and
// before the cannons, and the cut takes no slot: the objects fill the table
// from slot 0 without a gap.
TEST_F(Stage1Rooms, Room103CutsTheCannonPicturesBetweenItsObjectsWithoutTakingASlot) {
  Build(103, {kSealed, kStopped});
  using Step = std::pair<std::string, int>;
  // The number is how many objects existed when the pictures were cut: the door and the remains,
  // with the eight cannons still to come.
  EXPECT_EQ(factory.steps, std::vector<Step>{Step("cannon pictures", 2)});
  ASSERT_EQ(factory.made.size(), 10u);
  // Had the cut used up a slot, the cannons after it would sit one slot higher than their place in
  // the making order.
  for (size_t k = 0; k < factory.made.size(); ++k) EXPECT_EQ(factory.made[k].slot, static_cast<int32_t>(k));
  // In running time there are no cannon pictures to cut, so the list of steps must come back
  // empty.
  Build(103, {});
  EXPECT_TRUE(factory.steps.empty());
}

// The door is recorded as its index among the made objects, so the test first finds that index and
// then compares it with what the observer holds.
TEST_F(Stage1Rooms, Room103HandsTheObserverItsDoor) {
  Build(103, {});
  int door = -1;
  for (size_t k = 0; k < factory.made.size(); ++k)
    if (factory.made[k].cls == "OBJ_DOOR") door = static_cast<int>(k);
  // Stops here if no door was made; otherwise -1 would be compared below, which is also the value
  // for holding no door.
  ASSERT_GE(door, 0);
  for (const Made& m : factory.made)
    if (m.cls == "BOSS_OBSERVER") {
      EXPECT_EQ(m.heldDoor, door);
    }
  factory.refuse = {1};  // the door cannot be made
  Build(103, {});
  for (const Made& m : factory.made)
    if (m.cls == "BOSS_OBSERVER") {
      // A refused door must reach the observer as "none", not as the index of some other object.
      EXPECT_EQ(m.heldDoor, -1);
    }
}

// A gate carries the indices of its switches in making order, closed by -1. The test rebuilds both
// lists from the switches' fourth value, 6 or not 6, and counts the gates that match each list
// exactly.
TEST_F(Stage1Rooms, Room105sGateGroupsEachTakeTheirOwnSwitches) {
  Build(105, {});
  std::vector<int> groupA, groupB;
  for (size_t k = 0; k < factory.made.size(); ++k) {
    const Made& m = factory.made[k];
    if (m.cls != "OBJ_SWITCH") continue;
    (m.values[3] == 6 ? groupA : groupB).push_back(static_cast<int>(k));
  }
  ASSERT_EQ(groupA.size(), 3u);
  ASSERT_EQ(groupB.size(), 2u);
  // The terminator is added after the size checks, so those count switches alone.
  groupA.push_back(-1);
  groupB.push_back(-1);
  int gatesA = 0, gatesB = 0;
  for (const Made& m : factory.made) {
    if (m.cls != "OBJ_GATE") continue;
    if (m.switchList == groupA) ++gatesA;
    if (m.switchList == groupB) ++gatesB;
  }
  // 9 and 5 add up to the room's 14 gates, so no gate is left with a mixed or incomplete list.
  EXPECT_EQ(gatesA, 9);
  EXPECT_EQ(gatesB, 5);
}

// Both conditions are needed to shut the door: a countdown above 0 and time running. With 0.5 left
// in stopped time it still starts open.
TEST_F(Stage1Rooms, Room117sDoorStartsShutOnlyWhileTheEscapeCountsDownInRunningTime) {
  const struct {
    float countdown;
    bool stopped;
    double open;
  } cases[] = {{0.0f, false, 1}, {1.0f, false, 0}, {0.5f, true, 1}, {0.0f, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.countdown << " " << c.stopped);
    // Must be set before Build, because the door's starting state is settled while the room is
    // being made.
    escapeCountdown = c.countdown;
    Build(117, c.stopped ? std::vector<int>{kStopped} : std::vector<int>{});
    EXPECT_EQ(DoorsOpen(), std::vector<double>{c.open});
    ASSERT_EQ(factory.made.back().cls, "OBJ_CLOCK");
    EXPECT_EQ(factory.made.back().heldDoor, 0) << "the clock is handed the door";
  }
  // Put back to 0 because the countdown is a global that would shut this door in later builds too.
  escapeCountdown = 0;
}

TEST_F(Stage1Rooms, Room113sFourGroupsEachListTheirOwnSwitches) {
  Build(113, {});
  // Each gate's list: the switches of its group, by colour kind.
  std::map<double, std::vector<int>> byColour;
  // Indices are gathered in making order, the order in which a gate's list must name them, since
  // the vectors are compared element by element.
  for (size_t k = 0; k < factory.made.size(); ++k)
    if (factory.made[k].cls == "OBJ_SWITCH") byColour[factory.made[k].values[3]].push_back(static_cast<int>(k));
  ASSERT_EQ(byColour.size(), 4u);
  std::map<double, int> gates;
  for (const Made& m : factory.made) {
    if (m.cls != "OBJ_GATE") continue;
    // At least one switch and the closing -1. Without a switch, the first entry would be -1, and
    // the next line would use it as an index.
    ASSERT_GE(m.switchList.size(), 2u);
    // The first switch decides which group the gate belongs to; the full comparison below then
    // catches a list that strays into another colour.
    const double colour = factory.made[static_cast<size_t>(m.switchList[0])].values[3];
    std::vector<int> expected = byColour[colour];
    expected.push_back(-1);
    EXPECT_EQ(m.switchList, expected);
    ++gates[colour];
  }
  // Gates by colour; 15 + 15 + 25 + 10 makes the room's 65, so every gate belongs to one of the
  // four groups.
  EXPECT_EQ(gates, (std::map<double, int>{{3, 15}, {5, 15}, {1, 25}, {6, 10}}));
}

// The switches and gates of this kind are not joined by a list: both carry the controller's slot
// as their third value, so the controller has to exist before they are made.
TEST_F(Stage1Rooms, Room115sColourGatesReadTheControllersSlot) {
  Build(115, {});
  int32_t controller = -1;
  for (const Made& m : factory.made)
    if (m.cls == "OBJ_SWITCH2_CTR") {
      // The slot the object was given, not its index in made, is what the others must refer to.
      controller = m.slot;
      EXPECT_EQ(m.values, (std::vector<double>{5, 3}));
    }
  ASSERT_GE(controller, 0);
  std::vector<double> openStates;
  for (const Made& m : factory.made) {
    if (m.cls == "OBJ_SWITCH2") {
      EXPECT_EQ(m.values[2], controller);
    }
    if (m.cls != "OBJ_GATE2") continue;
    EXPECT_EQ(m.values[2], controller);
    openStates.push_back(m.values[3]);
  }
  // Fourth values in making order: the first five gates start with 0 and the last five with 1, so
  // both the split and the order are fixed.
  EXPECT_EQ(openStates, (std::vector<double>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
}

}  // namespace
