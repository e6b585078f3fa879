// The shadow gate's fight in the stand-in room 110, played through the
// whole program: the player walks toward it and wakes it, its clones come at
// frame 121 of its cycle, and struck down it opens the door to room 111,
// sets byte 56 and leaves the save point and segment 39. Room 110's own
// set-up places nothing yet, so the test puts the door and the gate where it
// will.
#include <gtest/gtest.h>

#include <cmath>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"
#include "guardians/shadow_gate/shadow_gate.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "objects/obj_save.h"
#include "player/my_status.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikRight = 0xCD;

TEST(ShadowGateFight, FromTheWakeThroughItsClonesToTheFall) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(110, 30, 14);
  ASSERT_TRUE(program.stepThroughEntry());
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
  gamePlayer.life = 1000;  // the fight, not the player, is on trial

  // The room's own guardian and the shut door to room 111 it was handed.
  ASSERT_EQ(test::CountObjects<SHADOW_GATE>(), 1);
  SHADOW_GATE* gate = test::FindObjects<SHADOW_GATE>().at(0);
  OBJ_DOOR* door = nullptr;
  for (OBJ_DOOR* d : test::FindObjects<OBJ_DOOR>())
    if (d->x == 46 * 40 + 20) door = d;
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->state, 0) << "shut until the gate falls";
  const ObjRef doorRef = ObjRef::Of(door);

  test::InputScript walk;
  walk.hold(program.framesRun(), 200, kDikRight);
  ASSERT_TRUE(program.stepUntil([&] { return (gate->state & kShadowAwake) != 0; }, 200, walk));
  EXPECT_LT(std::fabs(gameMap.WrapDeltaX(gamePlayer.x, gate->x)), kShadowGateWakeDistance);
  EXPECT_GT(std::fabs(gameMap.WrapDeltaX(gamePlayer.x, gate->x)), kShadowGateWakeDistance - 20)
      << "woken as he came within reach";

  ASSERT_TRUE(program.stepUntil([&] { return gate->clones[0].alive != 0; }, 200));
  EXPECT_EQ(gate->counter, kShadowCloneCall + 1);
  EXPECT_TRUE(gate->clones[1].alive);

  gate->life = 1;
  ATTACK_OBJ* blow = test::SpawnAttack({kAttackSlash, gate->x, gate->y, 20, 20, 3, 10});
  ASSERT_NE(blow, nullptr);
  nobra::Sprite& circle = nobra::SpritePool[blow->mainSprite];
  circle.parent = 0;
  circle.pos = nobra::SpritePool[gate->mainSprite].pos;
  ASSERT_TRUE(program.stepUntil([&] { return (gate->state & kShadowDying) != 0; }, 5));
  ASSERT_TRUE(program.stepUntil([] { return test::CountObjects<SHADOW_GATE>() == 0; }, 130));
  EXPECT_EQ(SaveData.byte(kSaveByteShadowGateBeaten), 1);
  ASSERT_TRUE(doorRef);
  EXPECT_EQ(doorRef.getAs<OBJ_DOOR>()->state, 1);
  const auto saves = test::FindObjects<OBJ_SAVE>();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]->x, 7 * 40 + 20);
  bool segment = false;
  for (ITEM_SEGMENT* s : test::FindObjects<ITEM_SEGMENT>()) segment |= s->x == 41 * 40 + 20;
  EXPECT_TRUE(segment);
}

}  // namespace
