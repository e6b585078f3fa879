// The builder's steps on small rooms of its own: rows in order with their
// resolved arguments and conditions, the links between rows, a full object
// table, and the header steps of the real rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/world/obj_table.h"
#include "rooms/room_builder.h"
#include "rooms/room_headers.h"
#include "tests/rooms/room_fixture.h"

namespace {

using roomtest::Made;
using roomtest::RoomBuild;

const RoomClass kThing{"THING"};
const RoomClass kSwitch{"SWITCH"};
const RoomClass kGate{"GATE"};
const RoomClass kDoor{"DOOR"};
const RoomClass kBoss{"BOSS"};
const RoomClass kController{"CONTROLLER"};

// A room of no stage: silent, no pictures, no collapse.
constexpr RoomHeader kQuietRoom{321};

constexpr Tile kThreeTiles[] = {{1, 2}, {3, 4}, {5, 6}};

TEST_F(RoomBuild, RowsAreMadeInOrderWithTheirResolvedArgumentsWhereTheirConditionsHold) {
  const Placement rows[] = {
      {kThing, {33.5, 4}, {7, Arg::When(AllOf<Set(60)>), Arg::SaveByte(59), -2.5}},
      {kThing, kThreeTiles, {}, AllOf<Clear(60)>},
      {kThing, kThreeTiles, {1}, AllOf<Set(60)>},
      {kThing, kNoTile, {0xffc0c0c0}},
  };
  struct Case {
    uint8_t byte60;
    std::vector<std::vector<double>> values;
  };
  const Case cases[] = {
      {0, {{33.5, 4, 7, 0, 9, -2.5}, {1, 2}, {3, 4}, {5, 6}, {0xffc0c0c0}}},
      {1, {{33.5, 4, 7, 1, 9, -2.5}, {1, 2, 1}, {3, 4, 1}, {5, 6, 1}, {0xffc0c0c0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte60));
    ClearWorld();
    factory.made.clear();
    SaveData.byte(60) = c.byte60;
    SaveData.byte(59) = 9;
    BuildRoom(kQuietRoom, rows, factory);
    ASSERT_EQ(factory.made.size(), c.values.size());
    for (size_t k = 0; k < c.values.size(); ++k) {
      EXPECT_EQ(factory.made[k].values, c.values[k]) << k;
      // One slot each, in creation order.
      ASSERT_GE(factory.made[k].slot, 0);
      EXPECT_NE(OBJ_TABLE[static_cast<size_t>(factory.made[k].slot)], nullptr);
      if (k > 0) {
        EXPECT_GT(factory.made[k].slot, factory.made[k - 1].slot);
      }
    }
  }
}

std::vector<std::string> liveLog;
OBJ_STATUS* MakeLogged(const MakeCall&) {
  liveLog.push_back("object");
  return new OBJ_STATUS(0);
}
void StepLogged() { liveLog.push_back("step"); }
const RoomClass kLogged{"LOGGED", MakeLogged};
constexpr RoomClass kStep = SetupStep("STEP", StepLogged);

// A set-up step runs in its place among the rows, under its condition, and
// leaves the slots to the objects around it.
TEST_F(RoomBuild, ASetupStepRunsInItsPlaceAndTakesNoSlot) {
  const Placement rows[] = {{kLogged, kNoTile}, {kStep, kNoTile, {}, AllOf<Set(60)>}, {kLogged, kNoTile}};
  for (const uint8_t byte60 : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(static_cast<int>(byte60));
    ClearWorld();
    objectSlotHint = 0;
    liveLog.clear();
    SaveData.byte(60) = byte60;
    BuildRoom(kQuietRoom, rows);
    const std::vector<std::string> expected =
        byte60 ? std::vector<std::string>{"object", "step", "object"} : std::vector<std::string>{"object", "object"};
    EXPECT_EQ(liveLog, expected);
    EXPECT_NE(OBJ_TABLE[0], nullptr);
    EXPECT_NE(OBJ_TABLE[1], nullptr);
    EXPECT_EQ(OBJ_TABLE[2], nullptr);
    EXPECT_EQ(objectSlotHint, 2);
  }
}

TEST_F(RoomBuild, SwitchListsHoldTheSwitchesMadeSoFarAndEndInANull) {
  static constexpr Tile two[] = {{0, 0}, {1, 0}};
  const Placement rows[] = {
      {kSwitch, two, {180, 6}, nullptr, JoinSwitchList(0)},    // calls 0, 1 (1 refused)
      {kSwitch, {2, 0}, {60, 3}, nullptr, JoinSwitchList(1)},  // call 2
      {kGate, {3, 0}, {}, nullptr, TakeSwitchList(1)},         // call 3
      {kSwitch, {4, 0}, {60, 3}, nullptr, JoinSwitchList(1)},  // call 4
      {kGate, two, {}, nullptr, TakeSwitchList(0)},            // calls 5, 6
      {kGate, {7, 0}, {}, nullptr, TakeSwitchList(1)},         // call 7
      {kGate, {8, 0}, {}, nullptr, TakeSwitchList(2)},         // call 8: an empty group
  };
  factory.refuse = {1};
  BuildRoom(kQuietRoom, rows, factory);
  ASSERT_EQ(factory.made.size(), 9u);
  EXPECT_EQ(factory.made[3].switchList, (std::vector<int>{2, -1}));
  EXPECT_EQ(factory.made[5].switchList, (std::vector<int>{0, -1}));
  EXPECT_EQ(factory.made[6].switchList, (std::vector<int>{0, -1}));
  EXPECT_EQ(factory.made[7].switchList, (std::vector<int>{2, 4, -1}));
  EXPECT_EQ(factory.made[8].switchList, (std::vector<int>{-1}));
  EXPECT_TRUE(factory.made[0].switchList.empty()) << "only gates are handed a list";
}

// A switch that starts its list anew leaves the switches before it out, even
// when it was not made itself or its row was skipped.
TEST_F(RoomBuild, AStartedSwitchListHoldsOnlyItsOwnSwitch) {
  const Placement rows[] = {
      {kSwitch, {10, 0}, {180, 3}, nullptr, StartSwitchList(0)},        // call 0
      {kGate, {1, 0}, {}, nullptr, TakeSwitchList(0)},                  // call 1
      {kSwitch, {2, 0}, {180, 3}, nullptr, StartSwitchList(0)},         // call 2
      {kGate, {3, 0}, {}, nullptr, TakeSwitchList(0)},                  // call 3
      {kSwitch, {4, 0}, {180, 3}, nullptr, StartSwitchList(0)},         // call 4, refused
      {kGate, {5, 0}, {}, nullptr, TakeSwitchList(0)},                  // call 5
      {kSwitch, {6, 0}, {180, 3}, AllOf<Set(60)>, StartSwitchList(0)},  // skipped
      {kGate, {7, 0}, {}, nullptr, TakeSwitchList(0)},                  // call 6
  };
  factory.refuse = {4};
  SaveData.byte(60) = 0;
  BuildRoom(kQuietRoom, rows, factory);
  ASSERT_EQ(factory.made.size(), 7u);
  EXPECT_EQ(factory.made[1].switchList, (std::vector<int>{0, -1}));
  EXPECT_EQ(factory.made[3].switchList, (std::vector<int>{2, -1}));
  EXPECT_EQ(factory.made[5].switchList, (std::vector<int>{-1}));
  EXPECT_EQ(factory.made[6].switchList, (std::vector<int>{-1}));
}

// Doors handed to a constructor, doors written into a holder's fields and
// the colour controller's slot, each with the object on one side refused.
TEST_F(RoomBuild, LinksToObjectsThatWereNotMadeAreDropped) {
  const Placement rows[] = {
      {kDoor, {1, 1}, {1, 102, 11, 21, 1, 1}, nullptr, kHoldDoor},    // 0
      {kBoss, {2, 2}, {}, nullptr, kTakeHeldDoor},                    // 1
      {kBoss, {3, 3}, {}, nullptr, kDoorFieldHolder},                 // 2
      {kDoor, {4, 4}, {0, 103, 1, 1, 5, 1}, nullptr, kToDoorFields},  // 3
      {kDoor, {5, 5}, {0, 103, 1, 1, 6, 0}, nullptr, kToDoorFields},  // 4
      {kDoor, {6, 6}, {0, 103, 1, 1, 7, 0}, nullptr, kToDoorFields},  // 5
      {kController, kNoTile, {3, 1, 5}, nullptr, kColourController},  // 6
      {kSwitch, {7, 7}, {Arg::Controller()}},                         // 7
  };
  struct Case {
    const char* name;
    std::set<int> refuse;
    int heldDoor;
    std::vector<std::pair<int, int>> linked;
    std::vector<int32_t> fields;  // a door not made keeps its field empty
    bool controllerMade;
  };
  const Case cases[] = {
      {"everything made", {}, 0, {{2, 3}, {2, 4}, {2, 5}}, {0, 1, 2}, true},
      {"a door not made", {0, 4}, -1, {{2, 3}, {2, 5}}, {0, 2}, true},
      {"holder and controller not made", {2, 6}, 0, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    factory.forget();
    factory.refuse = c.refuse;
    BuildRoom(kQuietRoom, rows, factory);
    ASSERT_EQ(factory.made.size(), 8u);
    EXPECT_EQ(factory.made[1].heldDoor, c.heldDoor);
    EXPECT_EQ(factory.linked, c.linked);
    EXPECT_EQ(factory.linkedFields, c.fields);
    const double slot = c.controllerMade ? factory.made[6].slot : -1;
    EXPECT_EQ(factory.made[7].values, (std::vector<double>{7, 7, slot}));
  }
}

// Slots and objects passed on, by group: a later controller of the same
// group replaces the earlier one, a controller not made passes -1, and a
// centre not made takes its bits with it, slot search and all.
TEST_F(RoomBuild, SlotsAndObjectsArePassedOnByGroupAndAMissingOneIsNeverLookedUp) {
  const Placement rows[] = {
      {kController, kNoTile, {3, 5}, nullptr, PassSlot(0)},           // 0
      {kSwitch, {1, 1}, {Arg::Slot(0)}},                              // 1
      {kController, kNoTile, {}, nullptr, PassSlot(1)},               // 2
      {kThing, kNoTile, {Arg::Slot(0), Arg::Slot(1), Arg::Slot(7)}},  // 3
      {kController, kNoTile, {5, 3}, nullptr, PassSlot(0)},           // 4
      {kSwitch, {2, 2}, {Arg::Slot(0)}},                              // 5
      {kThing, {3, 3}, {}, nullptr, PassObject(0)},                   // 6: a centre
      {kThing, kNoTile, {0.5, 1}, nullptr, TakeObject(0)},            // 7
      {kThing, kNoTile, {1.5, 1}, nullptr, TakeObject(0)},            // 8
      {kThing, {4, 4}, {}, nullptr, PassObject(1)},                   // 9: a second one
      {kThing, kNoTile, {2.5, 0}, nullptr, TakeObject(1)},            // 10
      {kThing, kNoTile, {3.5, 0}, nullptr, TakeObject(0)},            // 11
  };
  for (bool firstMade : {true, false}) {
    SCOPED_TRACE(firstMade);
    ClearWorld();
    factory.made.clear();
    factory.refuse = firstMade ? std::set<int>{} : std::set<int>{0, 6};
    BuildRoom(kQuietRoom, rows, factory);
    const std::vector<Made>& m = factory.made;
    // Without the first centre its two bits and the last are not even tried.
    ASSERT_EQ(m.size(), firstMade ? 12u : 9u);
    const double first = firstMade ? m[0].slot : -1;
    EXPECT_EQ(m[1].values, (std::vector<double>{1, 1, first}));
    EXPECT_EQ(m[3].values, (std::vector<double>{first, static_cast<double>(m[2].slot), -1}))
        << "an empty group gives -1";
    EXPECT_EQ(m[5].values, (std::vector<double>{2, 2, static_cast<double>(m[4].slot)}));
    if (firstMade) {
      EXPECT_EQ(m[7].passed, 6);
      EXPECT_EQ(m[8].passed, 6);
      EXPECT_EQ(m[8].values, (std::vector<double>{1.5, 1}));
      EXPECT_EQ(m[10].passed, 9);
      EXPECT_EQ(m[11].passed, 6);
    } else {
      EXPECT_EQ(m[7].cls, "THING");
      EXPECT_EQ(m[7].values, (std::vector<double>{4, 4}));
      EXPECT_EQ(m[8].passed, 7);
    }
  }
}

// The slot is searched before the arguments are resolved, so an object can
// be keyed by its own slot, also where the search wraps past the table's end.
TEST_F(RoomBuild, AnObjectCanBeGivenTheSlotItIsMadeIn) {
  const Placement rows[] = {{kThing, kThreeTiles, {Arg::OwnSlot(), 1}}};
  ClearWorld();
  OBJ_TABLE[0] = new OBJ_STATUS(0);
  objectSlotHint = kObjectSlotCount - 2;
  BuildRoom(kQuietRoom, rows, factory);
  ASSERT_EQ(factory.made.size(), 3u);
  const std::vector<double> slots = {kObjectSlotCount - 2, kObjectSlotCount - 1, 1};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(factory.made[k].values[2], slots[k]) << k;
    EXPECT_EQ(factory.made[k].slot, slots[k]) << k;
  }
}

// Objects kept for a later one go into its fields in creation order; a kept
// object not made leaves its field empty, a receiver not made gets nothing,
// and each receiver starts its group anew.
TEST_F(RoomBuild, ObjectsKeptForALaterOneGoIntoItsFieldsInCreationOrder) {
  static constexpr Tile three[] = {{1, 0}, {2, 0}, {3, 0}};
  const Placement rows[] = {
      {kThing, three, {}, nullptr, KeepForLater(0)},   // 0-2
      {kDoor, {4, 0}, {}, nullptr, KeepForLater(0)},   // 3
      {kDoor, {5, 0}, {}, nullptr, KeepForLater(1)},   // 4
      {kBoss, {6, 0}, {}, nullptr, ReceiveKept(0)},    // 5
      {kThing, {7, 0}, {}, nullptr, KeepForLater(0)},  // 6
      {kBoss, {8, 0}, {}, nullptr, ReceiveKept(0)},    // 7
      {kBoss, {9, 0}, {}, nullptr, ReceiveKept(1)},    // 8
  };
  struct Case {
    const char* name;
    std::set<int> refuse;
    std::vector<std::pair<int, int>> linked;
    std::vector<int32_t> fields;
  };
  const Case cases[] = {
      {"everything made", {}, {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {7, 6}, {8, 4}}, {0, 1, 2, 3, 0, 0}},
      {"a kept one not made", {1}, {{5, 0}, {5, 2}, {5, 3}, {7, 6}, {8, 4}}, {0, 2, 3, 0, 0}},
      {"a receiver not made", {5}, {{7, 6}, {8, 4}}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    factory.forget();
    factory.refuse = c.refuse;
    BuildRoom(kQuietRoom, rows, factory);
    EXPECT_EQ(factory.linked, c.linked);
    EXPECT_EQ(factory.linkedFields, c.fields);
  }
}

// A row its condition skips passes nothing on: later rows see no controller,
// no centre and no holder of an earlier group.
TEST_F(RoomBuild, ARowSkippedByItsConditionPassesNothingOn) {
  const Placement rows[] = {
      {kController, kNoTile, {}, nullptr, PassSlot(0)},         // 0
      {kThing, {1, 1}, {}, nullptr, PassObject(0)},             // 1
      {kBoss, {2, 2}, {}, nullptr, kDoorFieldHolder},           // 2
      {kThing, {3, 3}, {}, nullptr, KeepForLater(0)},           // 3
      {kController, kNoTile, {}, AllOf<Set(60)>, PassSlot(0)},  // skipped
      {kThing, {4, 4}, {}, AllOf<Set(60)>, PassObject(0)},      // skipped
      {kBoss, {5, 5}, {}, AllOf<Set(60)>, kDoorFieldHolder},    // skipped
      {kBoss, {6, 6}, {}, AllOf<Set(60)>, ReceiveKept(0)},      // skipped
      {kSwitch, {7, 7}, {Arg::Slot(0)}},                        // 4
      {kThing, kNoTile, {1}, nullptr, TakeObject(0)},           // not tried
      {kDoor, {8, 8}, {}, nullptr, kToDoorFields},              // 5
      {kBoss, {9, 9}, {}, nullptr, ReceiveKept(0)},             // 6
  };
  BuildRoom(kQuietRoom, rows, factory);
  ASSERT_EQ(factory.made.size(), 7u);
  EXPECT_EQ(factory.made[4].values, (std::vector<double>{7, 7, -1}));
  EXPECT_EQ(factory.made[5].values, (std::vector<double>{8, 8}));
  EXPECT_TRUE(factory.linked.empty()) << "neither the skipped holder's door nor the group kept before it";
}

TEST_F(RoomBuild, AFullTableSkipsEveryRowButTheRoomStillMarksItselfAndPlays) {
  for (int32_t slot = 0; slot < kObjectSlotCount; ++slot) OBJ_TABLE[static_cast<size_t>(slot)] = new OBJ_STATUS(0);
  objectSlotHint = 700;
  const Placement rows[] = {{kThing, kThreeTiles}, {kController, kNoTile}};
  BuildRoom(100, rows, factory);
  EXPECT_TRUE(factory.made.empty());
  EXPECT_EQ(objectSlotHint, 0u);
  EXPECT_EQ(SaveData.byte(RoomVisitedByte(100)), 1);
  EXPECT_EQ(currentStageMusic, 1);
}

// The steps before the rows, on the headers of the real rooms.
TEST_F(RoomBuild, HeaderStepsFollowTheProgressBytes) {
  struct Case {
    const char* name;
    int32_t room;
    std::vector<int> setBytes;
    int32_t escapeBefore;
    bool visited;
    double debris;  // of the collapse object made before the rows; 0: none
    int frozenPicture;
    int32_t escapeAfter;
    int32_t music;  // currentStageMusic afterwards
  };
  const Case cases[] = {
      {"room 100 as usual", 100, {}, 0, true, 0, 0, 0, 1},
      {"room 100 in stopped time", 100, {80, 84}, 0, true, 0, 8, 0, 0},
      {"room 100 collapsing", 100, {80, 81}, 0, true, 0xffc0c0c0, 0, 0, 0},
      {"room 100 frozen while collapsing", 100, {80, 81, 84}, 0, true, 0, 8, 0, 0},
      {"room 105 has no frozen pictures", 105, {80, 81, 84}, 0, true, 0xffc0c0c0, 0, 0, 0},
      {"room 103 collapsing keeps its visit", 103, {80, 81}, 0, false, 0xffc0c0c0, 0, 0, 0},
      {"room 103 moves a running escape on", 103, {80, 81}, 7, false, 0xffc0c0c0, 0, 4000, 0},
      {"room 103 in stopped time", 103, {80, 81, 84}, 7, false, 0, 8, 7, 0},
      {"room 201 starts the escape", 201, {80, 81}, 0, false, 0xffa080c0, 0, 1000, 0},
      {"room 201 as usual", 201, {}, 0, true, 0, 0, 0, 2},
      {"room 302 in stopped time", 302, {84}, 0, true, 0, 9, 0, 0},
      {"room 315 as usual", 315, {}, 0, true, 0, 0, 0, 3},
      {"room 313 as usual", 313, {}, 5, true, 0, 0, 5, 0},
      {"room 313 collapsing", 313, {80, 81}, 2180, false, 0xffc0c0a0, 0, 3000, 0},
      {"room 409 as usual", 409, {}, 5, true, 0, 0, 5, 4},
      {"room 409 collapsing", 409, {80, 81}, 0, false, 0xff80c0a0, 0, 2000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    ClearSaveData(SaveData);
    factory.made.clear();
    hooks.log().textures.clear();
    for (int b : c.setBytes) SaveData.byte(b) = 1;
    escapeSequenceStep = c.escapeBefore;
    currentStageMusic = 0;
    BuildRoom(c.room, {}, factory);
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(c.room)), c.visited ? 1 : 0);
    if (c.debris != 0) {
      ASSERT_EQ(factory.classes(), std::vector<std::string>{"OBJ_COLLAPSE"});
      EXPECT_EQ(factory.made[0].values, std::vector<double>{c.debris});
    } else {
      EXPECT_TRUE(factory.made.empty());
    }
    std::vector<std::pair<int32_t, std::string>> frozen;
    if (c.frozenPicture != 0) {
      const std::string n = std::to_string(c.frozenPicture);
      frozen = {{10, "data/pic/bg" + n + ".png"}, {4, "data/pic/chip" + n + ".png"}};
    }
    EXPECT_EQ(hooks.log().textures, frozen);
    EXPECT_EQ(escapeSequenceStep, c.escapeAfter);
    EXPECT_EQ(currentStageMusic, c.music);
  }
}

// A stage's track plays on from room to room and restarts after a silent
// room (the boss rooms 313 and 407, stage 5's hub, core room and escape
// route); crossing into another stage changes the track each time.
TEST_F(RoomBuild, TheStageTrackRunsOnWithinAStageAndRestartsAfterSilence) {
  using test::SoundEvent;
  const SoundEvent stage1{SoundEvent::Load, "data/bgm/stage1.ogg", 6.031};
  const SoundEvent stage2{SoundEvent::Load, "data/bgm/stage2.ogg", 1.915};
  const SoundEvent unload{SoundEvent::Unload, {}, 0};
  struct Step {
    int32_t room;
    std::vector<SoundEvent> events;
    int starts;
    int32_t music;
  };
  const SoundEvent stage3{SoundEvent::Load, "data/bgm/stage3.ogg", 6.012};
  const SoundEvent stage4{SoundEvent::Load, "data/bgm/stage4.ogg", 8.359};
  const SoundEvent stage5{SoundEvent::Load, "data/bgm/stage5.ogg", 4.057};
  const std::vector<std::vector<Step>> walks = {
      {{100, {stage1}, 1, 1}, {101, {}, 0, 1}, {103, {unload}, 0, 0}, {101, {stage1}, 1, 1}},
      {{107, {stage1}, 1, 1}, {200, {stage2}, 1, 2}, {107, {stage1}, 1, 1}},
      {{214, {stage2}, 1, 2}, {300, {stage3}, 1, 3}, {301, {}, 0, 3}, {313, {unload}, 0, 0}, {312, {stage3}, 1, 3}},
      {{412, {stage4}, 1, 4}, {403, {}, 0, 4}, {407, {unload}, 0, 0}, {409, {stage4}, 1, 4}, {410, {}, 0, 4}},
      {{321, {stage3}, 1, 3}, {412, {stage4}, 1, 4}, {400, {}, 0, 4}, {212, {stage2}, 1, 2}},
      {{106, {stage1}, 1, 1},
       {500, {unload}, 0, 0},
       {501, {stage5}, 1, 5},
       {502, {}, 0, 5},
       {503, {}, 0, 5},
       {504, {unload}, 0, 0},
       {518, {unload}, 0, 0},
       {521, {unload}, 0, 0}},
      {{412, {stage4}, 1, 4}, {501, {stage5}, 1, 5}, {505, {}, 0, 5}, {522, {}, 0, 5}, {502, {}, 0, 5}},
  };
  for (const auto& walk : walks) {
    currentStageMusic = 0;
    for (const Step& s : walk) {
      SCOPED_TRACE(s.room);
      sounds.clear();
      ClearWorld();
      BuildRoom(s.room, {}, factory);
      EXPECT_EQ(sounds.events(1), s.events);
      EXPECT_EQ(sounds.starts(1), s.starts);
      EXPECT_EQ(currentStageMusic, s.music);
    }
  }
}

TEST(RoomHeaders, EveryRoomOfStagesOneToFiveHasOneWithAPlayableStage) {
  std::vector<int32_t> ids;
  for (int32_t id = 100; id <= 120; ++id) ids.push_back(id);
  for (int32_t id = 200; id <= 214; ++id) ids.push_back(id);
  for (int32_t id = 300; id <= 321; ++id) ids.push_back(id);
  for (int32_t id = 400; id <= 413; ++id) ids.push_back(id);
  for (int32_t id = 500; id <= 522; ++id) ids.push_back(id);
  for (int32_t id : ids) {
    const RoomHeader* h = FindRoomHeader(id);
    ASSERT_NE(h, nullptr) << id;
    EXPECT_EQ(h->id, id);
    EXPECT_EQ(h->stage, h->stage == 0 ? 0 : id / 100) << id;
  }
  EXPECT_EQ(FindRoomHeader(99), nullptr);
}

}  // namespace
