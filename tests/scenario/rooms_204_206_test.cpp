// Rooms 204-206 in the running program: every door takes the player onto
// its partner (room 206's door into room 105 beside it) and back; with the
// warp switch on the dividing gate waits in room 204 holding both doors,
// shuts the way back when woken and opens the way on when it falls, even
// when a full table left its door fields empty; and room 205's warp lifts
// the player within the room unless the switch seals it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bosses/divide_gate/divide_gate.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "rooms/room_registry.h"
#include "tests/scenario/door_walk.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kDikRight = 0xCD;
using test::DoorEnd;
using test::kDikDown;
using test::kDikUp;

float TileCentre(float t) { return t * 40 + 20; }
float LandingY(float t) { return t * 40 + 6; }

class Rooms204To206Walk : public test::DoorWalk {
 protected:
  test::InputScript HoldFromNow(int frames, int dik) const {
    test::InputScript script;
    script.hold(program->framesRun(), frames, dik);
    return script;
  }
  // Walks toward the gate until it wakes, answers its talk and waits for
  // the fight.
  void WakeTheGate(BOSS_DIVIDEGATE* gate) {
    ASSERT_TRUE(program->stepUntil([&] { return gate->counter != 0; }, 600, HoldFromNow(600, kDikRight)));
    program->setAutoCloseTalks(true);
    ASSERT_TRUE(program->stepUntil([&] { return gate->fightState != 0; }, 600));
  }
  // Brings the gate down and waits for its removal.
  void FellTheGate(BOSS_DIVIDEGATE* gate) {
    gate->life = 0;
    ASSERT_TRUE(program->stepUntil([] { return test::CountObjects<BOSS_DIVIDEGATE>() == 0; },
                                   BOSS_DIVIDEGATE::kDyingFrames + 10));
    EXPECT_EQ(SaveData.byte(kSaveByteDivideGateBeaten), 1);
    const std::vector<ITEM_SEGMENT*> segments = test::FindObjects<ITEM_SEGMENT>();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_FLOAT_EQ(segments[0]->x, TileCentre(26));
    EXPECT_FLOAT_EQ(segments[0]->y, TileCentre(16));
  }
  static OBJ_DOOR* DoorAt(int tileX, int tileY) {
    for (OBJ_DOOR* d : test::FindObjects<OBJ_DOOR>())
      if (d->x == TileCentre(static_cast<float>(tileX)) && d->y == TileCentre(static_cast<float>(tileY))) return d;
    return nullptr;
  }
};

TEST_F(Rooms204To206Walk, EveryDoorTakesThePlayerOntoItsPartnerAndBack) {
  const struct {
    DoorEnd from;
    bool up;
    DoorEnd to;
    bool back;  // the far end leads back onto `from` (room 212 is built elsewhere)
  } cases[] = {
      {{203, 22, 36}, true, {204, 6, 20}, true},
      {{204, 26, 20}, true, {205, 0, 10}, true},
      {{205, 22, 25}, false, {206, 22, 7}, true},
      {{205, 0, 45}, true, {212, 49, 25}, false},
      {{205, 22, 43}, true, {212, 24, 25}, false},
      {{206, 45, 7}, true, {106, 21, 27}, true},
      // Room 105's door comes onto this one; this one sets him down beside it.
      {{105, 12, 6}, true, {206, 41, 13}, false},
      {{206, 41, 13}, false, {105, 14, 6}, false},
  };
  for (const auto& c : cases) {
    GoThereAndBack(c.from, c.up, c.to, c.back);
  }
}

TEST_F(Rooms204To206Walk, EachRoomMakesAllItsObjectsInTheRunningGame) {
  const struct {
    DoorEnd at;
    std::map<std::string, int> counts;
  } cases[] = {
      {{204, 6, 20}, {{"OBJ_DOOR", 2}, {"OBJ_SWITCH", 8}}},
      {{205, 0, 10},
       {{"OBJ_DOOR", 4},
        {"OBJ_WARP", 1},
        {"OBJ_FLOOR", 1},
        {"ENE_GATEFIRE", 4},
        {"OBJ_CANDLE", 13},
        {"ITEM_LIFE", 1},
        {"OBJ_SAVE", 1},
        {"OBJ_ZONDECURSOR", 55}}},
      {{206, 22, 7}, {{"OBJ_DOOR", 3}, {"OBJ_CANDLE", 4}, {"ITEM_SEIN", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at.room);
    StartAt(c.at);
    std::map<std::string, int> live = test::CountObjectsByClass();
    for (const auto& [name, count] : c.counts) EXPECT_EQ(live[name], count) << name;
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(c.at.room)), 1);
    program.reset();
  }
}

TEST_F(Rooms204To206Walk, TheGateHoldsTheWayOnShutUntilItFallsThenLetsThePlayerThrough) {
  StartAt({203, 22, 36}, {kSaveByteWarpSwitchOn});
  EXPECT_EQ(currentStageMusic, 2);
  GoThrough(kDikUp, {204, 6, 20});
  EXPECT_EQ(currentStageMusic, 0) << "the stage track stops at the gate's door";
  const std::vector<BOSS_DIVIDEGATE*> gates = test::FindObjects<BOSS_DIVIDEGATE>();
  ASSERT_EQ(gates.size(), 1u);
  BOSS_DIVIDEGATE* gate = gates[0];
  OBJ_DOOR* entrance = DoorAt(6, 20);
  OBJ_DOOR* exit = DoorAt(26, 20);
  ASSERT_NE(entrance, nullptr);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(gate->entryDoor().get(), entrance);
  EXPECT_EQ(gate->exitDoor().get(), exit);
  EXPECT_EQ(entrance->state, 1);
  EXPECT_EQ(exit->state, 0);

  WakeTheGate(gate);
  EXPECT_EQ(entrance->state, 0) << "the way back shut";
  EXPECT_EQ(exit->state, 0);
  FellTheGate(gate);
  EXPECT_EQ(entrance->state, 1);
  EXPECT_EQ(exit->state, 1);

  // On to the exit and through it.
  ASSERT_TRUE(program->stepUntil([] { return gamePlayer.scriptedInput == 0; }, 300));
  const float exitX = TileCentre(26);
  const int key = gamePlayer.x < exitX ? kDikRight : kDikLeft;
  ASSERT_TRUE(program->stepUntil([&] { return std::abs(gamePlayer.x - exitX) < 8; }, 600, HoldFromNow(600, key)));
  GoThrough(kDikUp, {205, 0, 10});
}

// A table too full for the doors leaves both of the gate's fields empty: its
// fight still shuts and opens nothing and it falls as ever.
TEST_F(Rooms204To206Walk, AGateWhoseDoorsFoundNoRoomFightsAndFallsWithoutThem) {
  StartAt({204, 6, 20}, {kSaveByteWarpSwitchOn});
  ClearWorld();
  std::vector<OBJ_STATUS*> fillers;
  for (int32_t slot = 0; slot < kObjectSlotCount - 1; ++slot) {
    auto* filler = new OBJ_STATUS(0);
    OBJ_TABLE[static_cast<size_t>(slot)] = filler;
    fillers.push_back(filler);
  }
  SetupRoom204();
  ASSERT_EQ(test::CountObjects<BOSS_DIVIDEGATE>(), 1);
  EXPECT_EQ(test::CountObjects<OBJ_DOOR>(), 0);
  BOSS_DIVIDEGATE* gate = test::FindObjects<BOSS_DIVIDEGATE>()[0];
  EXPECT_FALSE(gate->entryDoor());
  EXPECT_FALSE(gate->exitDoor());
  // The fillers go with the next world update, leaving room for the fight.
  for (OBJ_STATUS* f : fillers) f->alive = 0;

  WakeTheGate(gate);
  FellTheGate(gate);
  EXPECT_EQ(test::CountObjects<OBJ_DOOR>(), 0);
}

class Room205Warp : public Rooms204To206Walk, public ::testing::WithParamInterface<bool> {};

TEST_P(Room205Warp, TheWarpLiftsThePlayerTo22_7UnlessTheSwitchIsOn) {
  const bool switchOn = GetParam();
  StartAt({205, 4, 26}, switchOn ? std::vector<int>{kSaveByteWarpSwitchOn} : std::vector<int>{});
  ASSERT_TRUE(program->stepUntil([] { return gamePlayer.jumpState == kJumpReady; }, 60));
  const bool warped = program->stepUntil([] { return ROOM_CHANGE.timer > 0; }, 120, HoldFromNow(120, kDikLeft));
  EXPECT_EQ(warped, !switchOn);
  if (switchOn) {
    EXPECT_LT(WrapDeltaX(TileCentre(0), gamePlayer.x), -20) << "walked through it";
    return;
  }
  EXPECT_EQ(ROOM_CHANGE.room, 205);
  ASSERT_TRUE(program->stepUntil([] { return ROOM_CHANGE.timer <= 0; }, kRoomChangeFrames + 1));
  EXPECT_EQ(SaveData.roomId, 205);
  EXPECT_FLOAT_EQ(gamePlayer.x, TileCentre(22));
  program->stepFrames(30);
  EXPECT_EQ(gamePlayer.jumpState, kJumpReady);
  EXPECT_NEAR(gamePlayer.y, LandingY(7), 1.0f) << "standing on the ledge";
  EXPECT_EQ(test::CountObjectsByClass()["OBJ_WARP"], 1);
}

INSTANTIATE_TEST_SUITE_P(WarpSwitchOffOrOn, Room205Warp, ::testing::Bool());

}  // namespace
