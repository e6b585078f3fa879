// The rooms of stage 4 built with the recording factory: what each makes in
// each of its states and in which order, the boss rooms' doors handed to
// their bosses, the colour gates of rooms 400, 411 and 412 by controller and
// open state, the laser-bit rings and swings, and where every door of the
// stage leads.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/world/session_globals.h"
#include "enemies/laser_bits.h"
#include "rooms/room_builder.h"
#include "tests/rooms/room_fixture.h"

namespace {

using roomtest::Door;
using roomtest::LinkList;
using roomtest::Made;
using roomtest::RoomBuild;

class Stage4Rooms : public RoomBuild {};

TEST_F(Stage4Rooms, EachRoomMakesItsObjectsInEachState) {
  const roomtest::RoomState states[] = {
      {"400",
       400,
       {},
       69,
       {{"OBJ_DOOR", 4},
        {"ENE_LOTUS", 3},
        {"ENE_SHIELD", 1},
        {"OBJ_SWITCH2_CTR", 1},
        {"OBJ_SWITCH2", 3},
        {"OBJ_GATE2", 48},
        {"OBJ_SWITCH", 1},
        {"OBJ_GATE", 3},
        {"OBJ_CANDLE", 5}}},
      {"401",
       401,
       {},
       87,
       {{"OBJ_DOOR", 5},
        {"ENE_FLAK", 4},
        {"EYE_TANK", 2},
        {"ENE_SHIELD", 5},
        {"ENE_PAK", 1},
        {"ENE_LASERBIT_C", 3},
        {"ENE_LASERBIT", 7},
        {"ENE_LASERBOX", 5},
        {"OBJ_SWITCH", 6},
        {"OBJ_GATE", 10},
        {"OBJ_CANDLE", 19},
        {"OBJ_SAVE", 2},
        {"OBJ_ZONDECURSOR", 18}}},
      {"402 in the fight", 402, {}, 3, {{"BOSS_FLOWER", 1}, {"OBJ_DOOR", 2}}},
      {"402 after it", 402, {kSaveByteFlowerBeaten}, 2, {{"OBJ_DOOR", 2}}},
      {"403",
       403,
       {},
       54,
       {{"OBJ_DOOR", 4},
        {"ENE_FLAK", 6},
        {"EYE_TANK", 2},
        {"ENE_SHIELD", 3},
        {"ENE_LOTUS", 3},
        {"ENE_LASERBIT_C", 2},
        {"ENE_LASERBIT", 8},
        {"ENE_LASERBOX", 3},
        {"OBJ_SWITCH", 1},
        {"OBJ_FLOOR", 8},
        {"OBJ_CANDLE", 8},
        {"OBJ_SAVE", 2},
        {"OBJ_ZONDECURSOR", 4}}},
      {"404 in the fight", 404, {}, 3, {{"BOSS_SNAKE_CONTROL", 1}, {"OBJ_DOOR", 2}}},
      {"404 after it", 404, {kSaveByteSnakeBeaten}, 3, {{"ITEM_SEGMENT", 1}, {"OBJ_DOOR", 2}}},
      {"405 in the fight", 405, {}, 3, {{"BOSS_EATER", 1}, {"OBJ_DOOR", 2}}},
      {"405 after it", 405, {kSaveByteEaterBeaten}, 2, {{"OBJ_DOOR", 2}}},
      {"406",
       406,
       {},
       34,
       {{"OBJ_DOOR", 1},
        {"ENE_PAK", 8},
        {"ENE_SHIELD", 4},
        {"ENE_LASERLINER", 2},
        {"OBJ_FLOORWALL", 2},
        {"EYE_TANK", 3},
        {"OBJ_ELEWALL", 3},
        {"ENE_LASERBIT_C", 1},
        {"ENE_LASERBIT", 3},
        {"ITEM_SEIN", 1},
        {"OBJ_CANDLE", 6}}},
      {"407 in the fight", 407, {}, 3, {{"BOSS_MACHINERY", 1}, {"OBJ_DOOR", 2}}},
      {"407 with the wreck", 407, {kSaveByteMachineryBeaten}, 3, {{"OBJ_DOOR", 2}, {"BOSS_MACHINERY_DEAD", 1}}},
      {"407 searched", 407, {kSaveByteMachineryRemainsSearched}, 3, {{"OBJ_DOOR", 2}, {"ITEM_SEGMENT", 1}}},
      {"407 searched, segment taken", 407, {kSaveByteMachineryRemainsSearched, kSaveBytePickupTaken + 38}, 2, {}},
      {"408",
       408,
       {},
       27,
       {{"OBJ_DOOR", 1},
        {"ENE_SHIELD", 3},
        {"ENE_LASERBOX", 5},
        {"ENE_LASERLINER", 13},
        {"ITEM_LIFE", 1},
        {"OBJ_CANDLE", 4}}},
      {"410", 410, {}, 22, {{"OBJ_DOOR", 3}, {"ENE_FLAK", 3}, {"ENE_SHIELD", 3}, {"ENE_LOTUS", 5}, {"OBJ_CANDLE", 8}}},
      {"411",
       411,
       {},
       37,
       {{"OBJ_DOOR", 1},
        {"ENE_LOTUS", 1},
        {"OBJ_SWITCH", 1},
        {"OBJ_SWITCH2_CTR", 2},
        {"OBJ_SWITCH2", 4},
        {"OBJ_GATE2", 23},
        {"OBJ_DASHSEAL", 2},
        {"ITEM_LIFE", 1},
        {"OBJ_CANDLE", 2}}},
      {"412",
       412,
       {},
       94,
       {{"OBJ_DOOR", 4},
        {"OBJ_SWITCH2_CTR", 2},
        {"OBJ_SWITCH2", 2},
        {"OBJ_GATE2", 78},
        {"OBJ_ELEWALL", 1},
        {"OBJ_ZONDECURSOR", 7}}},
      {"413 before the touch",
       413,
       {},
       149,
       {{"OBJ_DOOR", 1},
        {"ENE_DEAMON", 1},
        {"ENE_EYE", 2},
        {"OBJ_SWITCH2_CTR", 2},
        {"OBJ_SWITCH2", 3},
        {"OBJ_GATE2", 38},
        {"OBJ_SWITCH", 2},
        {"OBJ_GATE", 10},
        {"OBJ_DEAMONGATE", 90}}},
      {"413 after it", 413, {kSaveByteDeamonTouched}, 149, {}},
      {"413 segment taken", 413, {kSaveByteDeamonTouched, kSaveBytePickupTaken + 47}, 148, {}},
  };
  ExpectStates(states);

  Build(413, {kSaveByteDeamonTouched});
  EXPECT_EQ(factory.made[1].cls, "ITEM_SEGMENT");
  EXPECT_EQ(factory.made[1].values, (std::vector<double>{5, 3, 47, 1}));
}

// Each boss comes first and takes its near door, then its far door, which
// is shut until it falls (the machinery shuts its own); once fallen, both
// doors are open and belong to no one.
TEST_F(Stage4Rooms, TheBossRoomsHandTheirBossesBothDoors) {
  const struct {
    int room;
    int beaten;
    const char* boss;
    double nearX, farX;
    double farOpenInFight;
  } cases[] = {
      {402, kSaveByteFlowerBeaten, "BOSS_FLOWER", 1, 23, 0},
      {404, kSaveByteSnakeBeaten, "BOSS_SNAKE_CONTROL", 1, 22, 0},
      {405, kSaveByteEaterBeaten, "BOSS_EATER", 1, 20, 0},
      {407, kSaveByteMachineryBeaten, "BOSS_MACHINERY", 1, 25, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    Build(c.room);
    EXPECT_EQ(factory.made.front().cls, c.boss);
    EXPECT_EQ(Links(), (LinkList{{c.boss, c.nearX, 0}, {c.boss, c.farX, 1}}));
    EXPECT_EQ(DoorsOpen(), (std::vector<double>{1, c.farOpenInFight}));
    Build(c.room, {c.beaten});
    EXPECT_TRUE(Links().empty());
    EXPECT_EQ(DoorsOpen(), (std::vector<double>{1, 1}));
  }
  // A door that found no slot leaves its own field empty.
  factory.refuse = {1};
  Build(402);
  EXPECT_EQ(Links(), (LinkList{{"BOSS_FLOWER", 23, 1}}));
}

// Every colour gate names its room's controller of its group; the gates of
// open state 1 start shut, since every controller starts in state 0.
TEST_F(Stage4Rooms, ColourGatesTakeTheirControllersAndStartByOpenState) {
  const struct {
    int room;
    std::vector<int> gatesPerController;
    int startShut;
  } cases[] = {
      {400, {48}, 12},
      {411, {13, 10}, 10},
      {412, {51, 27}, 40},
      {413, {26, 12}, 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    Build(c.room);
    std::map<double, int> gatesBySlot;
    int shut = 0;
    for (const Made* g : MadeOf("OBJ_GATE2")) {
      ++gatesBySlot[g->values[2]];
      shut += g->values[3] == 1;
    }
    std::vector<int> perController;
    for (const Made* ctr : MadeOf("OBJ_SWITCH2_CTR")) perController.push_back(gatesBySlot[ctr->slot]);
    EXPECT_EQ(perController, c.gatesPerController);
    EXPECT_EQ(shut, c.startShut);
    for (const Made* s : MadeOf("OBJ_SWITCH2")) EXPECT_NE(gatesBySlot.count(s->values[2]), 0u);
  }
  // Room 400's columns grow a row a pass, the long row 9 all open at first.
  Build(400);
  const std::vector<const Made*> gates = MadeOf("OBJ_GATE2");
  EXPECT_EQ(gates[0]->values[1], 10);
  EXPECT_EQ(gates[7]->values[1], 11);
  EXPECT_EQ(gates[14]->values[1], 12);
  for (size_t k = 21; k < gates.size(); ++k) EXPECT_EQ(gates[k]->values[1], 9);
}

TEST_F(Stage4Rooms, LaserBitsCircleTheCentreMadeJustBeforeThem) {
  const struct {
    int room;
    std::vector<std::vector<double>> angles;  // of each centre's bits, degrees
  } cases[] = {
      {401, {{0, 180}, {320, 140}, {0, 120, 240}}},
      {403, {{0, 180}, {0, 60, 120, 180, 240, 300}}},
      {406, {{0, 120, 240}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    Build(c.room);
    std::vector<std::vector<double>> angles;
    for (size_t k = 0; k < factory.made.size(); ++k) {
      const Made& m = factory.made[k];
      if (m.cls == "ENE_LASERBIT_C") angles.emplace_back();
      if (m.cls != "ENE_LASERBIT") continue;
      const Made& centre = factory.made[static_cast<size_t>(m.passed)];
      EXPECT_EQ(centre.cls, "ENE_LASERBIT_C");
      angles.back().push_back(std::round(m.values[0] * 180 / std::numbers::pi));
    }
    EXPECT_EQ(angles, c.angles);
  }
  // Room 408's boxes differ only in their start timers.
  Build(408);
  std::vector<double> timers;
  for (const Made* b : MadeOf("ENE_LASERBOX")) timers.push_back(b->values[3]);
  EXPECT_EQ(timers, (std::vector<double>{0, 10, 20, 30, 40}));
}

// A swinging group, turned frame by frame from the numbers its room gives its
// centre, swings to one side only: furthest after half a period, back where
// it started after a whole one. Room 503's pairs, in stage 5, swing the same
// way.
TEST_F(Stage4Rooms, SwingingLaserBitGroupsTurnToOneSideAndBackEachPeriod) {
  const double pi = std::numbers::pi;
  const struct {
    int room;
    std::vector<double> furthest;  // of each swinging centre, radians
  } cases[] = {
      {403, {-pi}},
      {409, {-2 * pi, 2 * pi}},
      {503, {3.0692, 3.0692, 3.0692, 3.0692, 3.0692, 3.0692}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    Build(c.room);
    std::vector<double> furthest;
    for (const Made* centre : MadeOf("ENE_LASERBIT_C")) {
      // tile x, tile y, turn, mode, unused, period
      const std::vector<double>& v = centre->values;
      if (v[3] != 1) continue;
      const auto speed = static_cast<float>(v[2]);
      const auto period = static_cast<int32_t>(v[5]);
      const double side = speed < 0 ? -1 : 1;
      float angle = 0;
      for (int32_t frame = 0; frame < period; ++frame) {
        angle = ENE_LASERBIT_C::NextTurnAngle(angle, speed, 1, period, frame);
        ASSERT_GE(side * angle, -1e-3) << "frame " << frame << ": swung past its start";
        if (frame + 1 == period / 2) furthest.push_back(angle);
      }
      EXPECT_NEAR(angle, 0, 1e-3) << "back after a whole period";
    }
    ASSERT_EQ(furthest.size(), c.furthest.size());
    for (size_t i = 0; i < furthest.size(); ++i) EXPECT_NEAR(furthest[i], c.furthest[i], 1e-3) << i;
  }
}

// Each door lands on the matching door of the room behind it and back; the
// doors out of the stage are the ways out listed.
TEST_F(Stage4Rooms, EveryDoorOfStage4LeadsOntoItsPartnerAndBack) {
  std::vector<Door> doors;
  for (int room = 400; room <= 413; ++room) {
    Build(room, {});
    for (const Door& d : Doors(room)) doors.push_back(d);
  }
  const std::vector<Door> elsewhere = {
      {400, 39, 16, 0, 212, 24, 6, 46, 1},
      {412, 22.5, 22, 0, 501, 4, 23, 72, 1},
  };
  EXPECT_EQ(roomtest::ExpectDoorsPairUp(doors, 400, elsewhere), static_cast<int>(doors.size()) - 2);
}

}  // namespace
