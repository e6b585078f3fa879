// Rooms 311-321 of stage 3 built with the recording factory: what each makes
// in each of its states and in which order, room 313's swordsman or remains
// with its doors, room 314's exit door handed to the boss, room 317's
// lattice in loop order, room 320's warps and switch groups; and where every
// door of stage 3 leads.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/world/session_globals.h"
#include "rooms/room_builder.h"
#include "tests/rooms/room_fixture.h"

namespace {

using roomtest::Door;
using roomtest::LinkList;
using roomtest::Made;
using roomtest::RoomBuild;

constexpr int kCollapse[] = {kSaveByteCollapseSealed, kSaveByteCollapseActive};

class Rooms311To321 : public RoomBuild {
 protected:
  int CallOf(const Made* m) const { return static_cast<int>(m - factory.made.data()); }
};

TEST_F(Rooms311To321, EachRoomMakesItsObjectsInEachState) {
  const roomtest::RoomState states[] = {
      {"311 with the oracle", 311, {}, 13, {{"OBJ_DOOR", 2}, {"ENE_ORACLE", 1}, {"OBJ_FLOOR", 7}, {"OBJ_MALOBE", 3}}},
      {"311 after it",
       311,
       {kSaveByteOracleTouched},
       13,
       {{"OBJ_DOOR", 2}, {"ITEM_SEGMENT", 1}, {"OBJ_FLOOR", 7}, {"OBJ_MALOBE", 3}}},
      {"312",
       312,
       {},
       33,
       {{"OBJ_DOOR", 2},
        {"ENE_SHADOW", 3},
        {"ENE_PAK", 5},
        {"ENE_DARKEYE", 2},
        {"OBJ_SWITCH", 9},
        {"OBJ_GATE", 9},
        {"OBJ_CANDLE", 3}}},
      {"313 in the fight", 313, {}, 3, {{"BOSS_ETERNAL2", 1}, {"OBJ_DOOR", 2}}},
      {"313 after it", 313, {kSaveByteEternal2Beaten}, 3, {{"ITEM_SEGMENT", 1}, {"OBJ_DOOR", 2}}},
      {"313 in the collapse",
       313,
       {kSaveByteCollapseSealed, kSaveByteCollapseActive, kSaveByteEternal2Beaten},
       4,
       {{"OBJ_COLLAPSE", 1}, {"BOSS_ETERNAL2_COLLAPSE", 1}, {"OBJ_DOOR", 2}}},
      {"314 in the fight",
       314,
       {},
       8,
       {{"OBJ_DARKZONE", 1}, {"OBJ_DOOR", 3}, {"ENE_ELELINER", 1}, {"OBJ_CANDLE", 2}, {"BOSS_TZS", 1}}},
      {"314 after it",
       314,
       {kSaveByteTzsBeaten},
       10,
       {{"OBJ_DARKZONE", 1},
        {"OBJ_DOOR", 3},
        {"ENE_ELELINER", 1},
        {"OBJ_CANDLE", 2},
        {"ITEM_SEGMENT", 1},
        {"OBJ_SWITCH", 2}}},
      {"314 after it, segment taken", 314, {kSaveByteTzsBeaten, kSaveBytePickupTaken + 41}, 9, {}},
      {"315",
       315,
       {},
       35,
       {{"OBJ_DOOR", 3},
        {"ENE_LASERBOX", 2},
        {"ENE_DOPPEL", 2},
        {"ENE_EYE", 1},
        {"OBJ_CANDLE", 8},
        {"OBJ_FIREWALL", 15},
        {"OBJ_ZONDECURSOR", 4}}},
      {"315 in stopped time",
       315,
       {kSaveByteTimeStop},
       20,
       {{"OBJ_DOOR", 3},
        {"ENE_LASERBOX_STOP", 2},
        {"ENE_DOPPEL_STOP", 2},
        {"ENE_EYE_STOP", 1},
        {"OBJ_CANDLE_STOP", 8},
        {"OBJ_ZONDECURSOR", 4}}},
      {"316", 316, {}, 3, {{"OBJ_DARKZONE", 1}, {"OBJ_ELESWITCH", 1}, {"OBJ_DOOR", 1}}},
      {"317", 317, {}, 450, {{"OBJ_DOOR", 1}, {"OBJ_FIREWALL", 413}, {"ITEM_LIFE", 1}, {"OBJ_ZONDECURSOR", 35}}},
      {"318",
       318,
       {},
       48,
       {{"OBJ_DARKZONE", 1},
        {"OBJ_DOOR", 3},
        {"ENE_PAK", 7},
        {"ENE_EPITAPH", 2},
        {"OBJ_CANDLE", 10},
        {"OBJ_SWITCH", 22},
        {"OBJ_ELEWALL", 2},
        {"ITEM_PLASMA", 1}}},
      {"319",
       319,
       {},
       48,
       {{"OBJ_DARKZONE", 1},
        {"OBJ_DOOR", 3},
        {"ENE_SNOW", 1},
        {"ENE_DARKEYE", 2},
        {"EYE_TANK", 1},
        {"ENE_SHADOW", 3},
        {"OBJ_ELEWALL", 2},
        {"ENE_ELELINER", 2},
        {"OBJ_FLOOR", 15},
        {"OBJ_CANDLE", 15},
        {"OBJ_MALOBE", 1},
        {"OBJ_ZONDECURSOR", 2}}},
      {"320",
       320,
       {},
       81,
       {{"OBJ_DARKZONE", 1},
        {"OBJ_DOOR", 4},
        {"OBJ_WARP", 5},
        {"ENE_SNOW", 3},
        {"OBJ_SWITCH", 24},
        {"OBJ_MALOBE", 1},
        {"ENE_SHADOW", 3},
        {"OBJ_ELEWALL", 2},
        {"OBJ_GATE", 32},
        {"OBJ_CANDLE", 6}}},
      {"321",
       321,
       {},
       7,
       {{"OBJ_DARKZONE", 1}, {"OBJ_DOOR", 2}, {"OBJ_DASHSEAL", 1}, {"OBJ_CANDLE", 2}, {"OBJ_MALOBE", 1}}},
  };
  ExpectStates(states);
}

// The swordsman first, holding the door back to room 106 and the shut door
// to room 500; after his fall his segment first and both doors open; in the
// collapse the collapse object, the remains and both doors shut, with the
// escape's last leg starting at step 3000 and the visit not written.
TEST_F(Rooms311To321, Room313InTheFightAfterItAndInTheCollapse) {
  const struct {
    const char* name;
    std::vector<int> setBytes;
    std::vector<std::string> classes;
    std::vector<double> doorsOpen;
    LinkList links;
    int32_t escape;
    bool visited;
  } cases[] = {
      {"fight",
       {},
       {"BOSS_ETERNAL2", "OBJ_DOOR", "OBJ_DOOR"},
       {1, 0},
       {{"BOSS_ETERNAL2", 11, 0}, {"BOSS_ETERNAL2", 35, 1}},
       7,
       true},
      {"fallen", {kSaveByteEternal2Beaten}, {"ITEM_SEGMENT", "OBJ_DOOR", "OBJ_DOOR"}, {1, 1}, {}, 7, true},
      {"collapse",
       {kCollapse[0], kCollapse[1]},
       {"OBJ_COLLAPSE", "BOSS_ETERNAL2_COLLAPSE", "OBJ_DOOR", "OBJ_DOOR"},
       {0, 0},
       {},
       3000,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    escapeSequenceStep = 7;
    currentStageMusic = 3;
    Build(313, c.setBytes);
    EXPECT_EQ(factory.classes(), c.classes);
    EXPECT_EQ(DoorsOpen(), c.doorsOpen);
    EXPECT_EQ(Links(), c.links);
    EXPECT_EQ(escapeSequenceStep, c.escape);
    EXPECT_EQ(SaveData.byte(208), c.visited ? 1 : 0);
    EXPECT_EQ(currentStageMusic, 0) << "always silent";
  }
  Build(313, {kCollapse[0], kCollapse[1]});
  EXPECT_EQ(factory.made[0].values, std::vector<double>{0xffc0c0a0});
  EXPECT_EQ(factory.made[1].values, (std::vector<double>{22.5, 8}));
  // A door that found no slot leaves the swordsman's field empty.
  factory.refuse = {1};
  Build(313);
  EXPECT_EQ(Links(), (LinkList{{"BOSS_ETERNAL2", 35, 1}}));
}

TEST_F(Rooms311To321, Room314HandsItsBossTheExitDoorMadeBeforeIt) {
  Build(314);
  EXPECT_EQ(Links(), (LinkList{{"BOSS_TZS", 27, 0}}));
  EXPECT_EQ(DoorsOpen(), (std::vector<double>{1, 1, 0}));
  EXPECT_EQ(factory.made.back().cls, "BOSS_TZS");
  EXPECT_EQ(factory.made.back().values, (std::vector<double>{27, 13}));

  Build(314, {kSaveByteTzsBeaten});
  EXPECT_TRUE(Links().empty());
  EXPECT_EQ(DoorsOpen(), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(MadeOf("ITEM_SEGMENT").at(0)->values, (std::vector<double>{27, 12, 41, 1}));
  for (const Made* s : MadeOf("OBJ_SWITCH"))
    EXPECT_EQ(std::vector<double>(s->values.begin() + 2, s->values.end()), (std::vector<double>{0, 7}));
}

TEST_F(Rooms311To321, Room316sSwitchTakesTheRoomsDarkZone) {
  Build(316);
  ASSERT_EQ(factory.made[1].cls, "OBJ_ELESWITCH");
  EXPECT_EQ(factory.made[1].passed, 0);
  EXPECT_EQ(factory.made[1].values, (std::vector<double>{5, 6.5}));
}

// Columns first, each from the top down; then the rows of walls, each from
// the left past its gaps; the pickup; then a marker in every gap, column by
// column.
TEST_F(Rooms311To321, Room317BuildsItsLatticeInLoopOrder) {
  Build(317);
  ASSERT_EQ(factory.made.size(), 450u);
  const auto at = [&](size_t k) { return factory.made[k].values; };
  EXPECT_EQ(at(1), (std::vector<double>{5, 3, 0, 0}));
  EXPECT_EQ(at(34), (std::vector<double>{5, 36, 0, 0}));
  EXPECT_EQ(at(35), (std::vector<double>{11, 3, 0, 0}));
  EXPECT_EQ(at(238), (std::vector<double>{41, 36, 0, 0}));
  EXPECT_EQ(at(239), (std::vector<double>{0, 7, 1, 0}));
  EXPECT_EQ(at(240), (std::vector<double>{1, 7, 1, 0}));
  EXPECT_EQ(at(241), (std::vector<double>{3, 7, 1, 0})) << "the gap at x 2 skipped";
  EXPECT_EQ(at(413), (std::vector<double>{41, 31, 1, 0}));
  EXPECT_EQ(factory.made[414].cls, "ITEM_LIFE");
  EXPECT_EQ(at(414), (std::vector<double>{38, 6, 6}));
  EXPECT_EQ(at(415), (std::vector<double>{2, 7}));
  EXPECT_EQ(at(416), (std::vector<double>{2, 13}));
  EXPECT_EQ(at(449), (std::vector<double>{38, 31}));
  for (const Made* wall : MadeOf("OBJ_FIREWALL")) {
    const int x = static_cast<int>(wall->values[0]), y = static_cast<int>(wall->values[1]);
    EXPECT_FALSE(x % 6 == 2 && y % 6 == 1) << "a wall in the gap at (" << x << ", " << y << ")";
  }
}

// The warps lift the player to row 4 of their own column and are sealed
// while byte 59 is set; each switch group holds only its own gates.
TEST_F(Rooms311To321, Room320sWarpsAndSwitchGroups) {
  for (int sealed : {0, 1}) {
    SCOPED_TRACE(sealed);
    Build(320, sealed ? std::vector<int>{kSaveByteWarpSwitchOn} : std::vector<int>{});
    const std::vector<const Made*> warps = MadeOf("OBJ_WARP");
    ASSERT_EQ(warps.size(), 5u);
    for (const Made* w : warps) {
      const double x = w->values[0];
      EXPECT_EQ(w->values, (std::vector<double>{x, 29, 320, x, 4, double(sealed), 60}));
    }
  }
  struct Group {
    int onTime;  // of the group's first switch
    int colour;
    size_t switches, gates;
  };
  const Group groups[] = {{180, 6, 4, 12}, {180, 2, 3, 14}, {180, 5, 3, 6}};
  std::vector<std::vector<int>> lists;
  for (const Made* g : MadeOf("OBJ_GATE"))
    if (lists.empty() || lists.back() != g->switchList) lists.push_back(g->switchList);
  ASSERT_EQ(lists.size(), 3u);
  std::map<std::vector<int>, size_t> gatesOf;
  for (const Made* g : MadeOf("OBJ_GATE")) ++gatesOf[g->switchList];
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(lists[k].size(), groups[k].switches + 1);
    EXPECT_EQ(lists[k].back(), -1);
    const Made& first = factory.made[static_cast<size_t>(lists[k][0])];
    EXPECT_EQ(first.values[2], groups[k].onTime);
    EXPECT_EQ(first.values[3], groups[k].colour);
    EXPECT_EQ(gatesOf[lists[k]], groups[k].gates);
  }
  EXPECT_EQ(factory.made[static_cast<size_t>(lists[0][3])].values, (std::vector<double>{37, 17, 120, 6}));
}

// Each door lands on the matching door of the room behind it and back; the
// doors out of the stage, and room 302's door into room 315 (the guardian's,
// shut), are the ways out listed.
TEST_F(Rooms311To321, EveryDoorOfStage3LeadsOntoItsPartnerAndBack) {
  std::vector<Door> doors;
  for (int room = 300; room <= 321; ++room) {
    Build(room, {});
    for (const Door& d : Doors(room)) doors.push_back(d);
  }
  const std::vector<Door> elsewhere = {
      {300, 32, 33, 1, 214, 24, 23, 82, 1}, {300, 2, 6, 1, 120, 28, 22, 73, 1},    {312, 33, 6, 1, 106, 3, 27, 15, 1},
      {313, 11, 13, 0, 106, 3, 19, 16, 1},  {313, 35, 13, 1, 500, 34, 17, 100, 0}, {315, 48, 18, 1, 119, 16, 11, 30, 1},
      {318, 29, 7, 0, 101, 20, 10, 5, 1},
  };
  EXPECT_EQ(roomtest::ExpectDoorsPairUp(doors, 300, elsewhere), static_cast<int>(doors.size()) - 7);
}

}  // namespace
