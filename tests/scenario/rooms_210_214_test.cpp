// Rooms 210-214 in a running game: every door takes the player onto the
// matching door of the room behind it (and back where that room has its
// doors), each room makes all its objects live, room 211's switch opens its
// gates for their time, and room 213's walls give way as the power at entry
// and the weapon allow.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/room_change.h"
#include "engine/sprite.h"
#include "objects/obj_elewall.h"
#include "objects/obj_gate.h"
#include "objects/obj_switch.h"
#include "player/my_status.h"
#include "tests/scenario/door_walk.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

using test::DoorEnd;
using test::kDikDown;
using test::kDikUp;

// A blow of the kind on the target's picture itself: the player's own
// attacks follow him, and his picture is far from the target.
void Strike(const OBJ_STATUS& target, ATTACK_KIND kind) {
  ATTACK_OBJ* blow = test::SpawnAttack({kind, target.x, target.y, 20, 20, 5, 100});
  ASSERT_NE(blow, nullptr);
  nobra::Sprite& circle = nobra::SpritePool[blow->mainSprite];
  circle.parent = 0;
  circle.pos = nobra::SpritePool[target.mainSprite].pos;
}

class Rooms210To214Walk : public test::DoorWalk {
 protected:
  void StartAt(const DoorEnd& d, bool powerOn = false) {
    DoorWalk::StartAt(d, powerOn ? std::vector<int>{kSaveBytePowerOn} : std::vector<int>{});
  }
};

TEST_F(Rooms210To214Walk, EveryDoorTakesThePlayerOntoItsPartnerAndBack) {
  const struct {
    DoorEnd from;
    bool up;
    DoorEnd to;
    int doorId;
    bool back;  // the far end is a door of its own (the other rooms are built elsewhere)
  } cases[] = {
      {{210, 18, 9}, false, {214, 6, 23}, 45, true},   {{210, 18, 33}, true, {208, 40, 34}, 42, false},
      {{210, 18, 52}, true, {211, 21, 7}, 44, true},   {{211, 21, 55}, true, {208, 22, 5}, 43, false},
      {{212, 49, 25}, false, {205, 0, 45}, 38, false}, {{212, 24, 25}, false, {205, 22, 43}, 39, false},
      {{212, 24, 6}, true, {400, 39, 16}, 46, false},  {{214, 24, 23}, false, {300, 32, 33}, 82, false},
      {{214, 34, 30}, false, {213, 4, 11}, 81, true},
  };
  for (const auto& c : cases) {
    GoThereAndBack(c.from, c.up, c.to, c.back);
    EXPECT_EQ(SaveData.byte(kSaveByteDoorUsed + c.doorId), 1) << "door " << c.doorId;
  }
}

TEST_F(Rooms210To214Walk, EachRoomMakesAllItsObjectsInTheRunningGame) {
  const struct {
    DoorEnd at;
    std::map<std::string, int> some;
  } cases[] = {
      {{210, 18, 52},
       {{"ENE_PAK", 8}, {"ENE_SHADOWSWORD", 4}, {"ENE_LIVINGSWORD", 8}, {"OBJ_CANDLE", 19}, {"ITEM_SEIN", 1}}},
      {{211, 21, 7}, {{"OBJ_SWITCH", 1}, {"OBJ_GATE", 5}, {"ITEM_SEIN", 1}, {"OBJ_DOOR", 2}}},
      {{212, 24, 25}, {{"ENE_FLAK", 4}, {"ENE_PAK", 4}, {"ITEM_DASH", 1}, {"OBJ_ZONDECURSOR", 13}}},
      {{213, 4, 11}, {{"OBJ_ELEWALL", 5}, {"ITEM_NEEDLE", 1}, {"OBJ_DOOR", 1}}},
      {{214, 6, 23},
       {{"OBJ_FIREWALL", 36}, {"ENE_LASERBOX", 6}, {"ENE_GATEFIRE", 4}, {"ITEM_LIFE", 1}, {"OBJ_ZONDECURSOR", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at.room);
    StartAt(c.at);
    const std::map<std::string, int> live = test::CountObjectsByClass();
    for (const auto& [name, count] : c.some) EXPECT_EQ(live.contains(name) ? live.at(name) : 0, count) << name;
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(c.at.room)), 1);
    program.reset();
  }
}

// Room 211's one switch holds all five gates open for its 720 frames; room
// 210's switches have no time to give.
TEST_F(Rooms210To214Walk, AStruckSwitchOpensRoom211sGatesForItsTimeAndRoom210sForNone) {
  StartAt({211, 21, 7});
  std::vector<OBJ_SWITCH*> switches = test::FindObjects<OBJ_SWITCH>();
  ASSERT_EQ(switches.size(), 1u);
  const std::vector<OBJ_GATE*> gates = test::FindObjects<OBJ_GATE>();
  ASSERT_EQ(gates.size(), 5u);
  for (const OBJ_GATE* g : gates) EXPECT_FALSE(g->open());
  Strike(*switches[0], kAttackSlash);
  program->stepFrames(2);
  ASSERT_GT(switches[0]->timer(), 700);
  for (const OBJ_GATE* g : gates) EXPECT_TRUE(g->open());
  program->stepFrames(switches[0]->timer() - 2);
  for (const OBJ_GATE* g : gates) EXPECT_TRUE(g->open()) << "shut early";
  program->stepFrames(4);
  EXPECT_LT(switches[0]->timer(), 0) << "resting";
  for (const OBJ_GATE* g : gates) EXPECT_FALSE(g->open());
  program.reset();

  StartAt({210, 18, 52});
  switches = test::FindObjects<OBJ_SWITCH>();
  ASSERT_EQ(switches.size(), 2u);
  for (const OBJ_SWITCH* s : switches) Strike(*s, kAttackSlash);
  program->stepFrames(2);
  for (const OBJ_SWITCH* s : switches) {
    EXPECT_GT(s->cooldown, 0) << "the strike was not taken";
    EXPECT_EQ(s->timer(), 0);
  }
}

// The first two walls follow the power as it was at entry; the other three
// yield to the plasma beam alone, power or not.
TEST_F(Rooms210To214Walk, Room213sWallsGiveWayByThePowerAtEntryAndTheWeapon) {
  const struct {
    bool power;
    ATTACK_KIND kind;
    std::vector<bool> retracts;
  } cases[] = {
      {false, kAttackSlash, {false, false, false, false, false}},
      {false, kAttackPlasmaBeam, {false, false, true, true, true}},
      {true, kAttackSlash, {true, true, false, false, false}},
      {true, kAttackPlasmaBeam, {true, true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "power " << c.power << " kind " << c.kind);
    StartAt({213, 4, 11}, c.power);
    const std::vector<OBJ_ELEWALL*> walls = test::FindObjects<OBJ_ELEWALL>();
    ASSERT_EQ(walls.size(), 5u);
    for (const OBJ_ELEWALL* w : walls) Strike(*w, c.kind);
    program->stepFrames(2);
    std::vector<bool> retracts;
    for (const OBJ_ELEWALL* w : walls)
      retracts.push_back(w->state == OBJ_ELEWALL::kRetracting || w->state == OBJ_ELEWALL::kRetracted);
    EXPECT_EQ(retracts, c.retracts);
    program.reset();
  }
}

}  // namespace
