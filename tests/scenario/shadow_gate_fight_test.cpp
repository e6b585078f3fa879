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

  OBJ_DOOR* door = SpawnObject<OBJ_DOOR>(45.0f, 14.0f, uint8_t{1}, 111, 2.0f, 14.0f, 60, uint8_t{0});
  ASSERT_NE(door, nullptr);
  const ObjRef doorRef = ObjRef::Of(door);
  SHADOW_GATE* gate = SpawnObject<SHADOW_GATE>(42.0f, 9.0f, doorRef);
  ASSERT_NE(gate, nullptr);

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
