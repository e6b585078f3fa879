// The lantern's fight in room 302 as its set-up builds it, played through
// the whole program with one of its candles missing: the player walks onto
// the floor above it and wakes it, the candles are lit and fire, are struck
// out one by one, relight with their beams, and the lantern, struck in its
// exposed step, falls, opens its door and leaves the switch that holds its
// gates, segment 40 and flag 58.
#include <gtest/gtest.h>

#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"
#include "guardians/genntou/genntou.h"
#include "guardians/genntou/genntou_shots.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "objects/obj_gate.h"
#include "objects/obj_switch.h"
#include "player/my_status.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kMissingCandle = 7;

// A blow on the sprite of an object: the player's own do not reach there.
void Strike(const OBJ_STATUS& target, int32_t power) {
  ATTACK_OBJ* blow = test::SpawnAttack({kAttackSlash, target.x, target.y, 20, 20, 3, power});
  ASSERT_NE(blow, nullptr);
  nobra::Sprite& circle = nobra::SpritePool[blow->mainSprite];
  circle.parent = 0;
  circle.pos = nobra::SpritePool[target.mainSprite].pos;
}

TEST(GenntouFight, WithACandleMissingFromTheWakeToTheFall) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(302, 22, 15);
  ASSERT_TRUE(program.stepThroughEntry());
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
  gamePlayer.life = 1000;  // the fight, not the player, is on trial

  const std::vector<ENE_GENNTOU*> lanterns = test::FindObjects<ENE_GENNTOU>();
  ASSERT_EQ(lanterns.size(), 1u);
  ENE_GENNTOU* lantern = lanterns[0];
  for (int k = 0; k < kGenntouCandleCount; ++k) {
    const ENE_GENNTOU_CANDLE* candle = lantern->Candle(k);
    ASSERT_NE(candle, nullptr) << k;
    EXPECT_EQ(candle->beamAngle, GenntouBeamAngle(k)) << k;
  }
  // As if it had found no sprite: it ends and is gone at the next update.
  lantern->Candle(kMissingCandle)->alive = 0;
  OBJ_GATE* gate = lantern->gates[0].getAs<OBJ_GATE>();
  ASSERT_NE(gate, nullptr);
  OBJ_DOOR* door = lantern->doorObjects.getAs<OBJ_DOOR>();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->state, 0) << "shut until the fall";

  test::InputScript walk;
  walk.hold(program.framesRun(), 120, kDikLeft);
  ASSERT_TRUE(program.stepUntil([&] { return lantern->state != ENE_GENNTOU::kAsleep; }, 120, walk));
  ASSERT_TRUE(program.stepUntil([&] { return test::CountObjects<ENE_GENNTOU_SHOT>() > 0; }, 400));
  EXPECT_EQ(lantern->state, ENE_GENNTOU::kCandles);
  EXPECT_EQ(lantern->BurningCandles(), 11);

  for (int k = 0; k < kGenntouCandleCount; ++k)
    if (ENE_GENNTOU_CANDLE* c = lantern->Candle(k)) Strike(*c, kGenntouCandleLife);
  ASSERT_TRUE(program.stepUntil([&] { return lantern->state == ENE_GENNTOU::kExposed; }, 300));
  // The candles come before the lantern in the table, so their beams follow
  // its step by an update.
  EXPECT_TRUE(program.stepUntil([] { return test::CountObjects<ENE_GENNTOU_SHOT2>() == 11; }, 2))
      << "one beam from every candle there is";

  lantern->life = 1;
  Strike(*lantern, 10);
  ASSERT_TRUE(program.stepUntil([&] { return lantern->state == ENE_GENNTOU::kDying; }, 5));
  ASSERT_TRUE(program.stepUntil([] { return test::CountObjects<ENE_GENNTOU>() == 0; }, 130));
  EXPECT_EQ(SaveData.byte(kSaveByteGenntouBeaten), 1);
  EXPECT_EQ(door->state, 1);
  const auto switches = test::FindObjects<OBJ_SWITCH>();
  ASSERT_EQ(switches.size(), 1u);
  ASSERT_FALSE(gate->switches.empty());
  EXPECT_EQ(gate->switches[0].get(), switches[0]);
  bool segment = false;
  for (ITEM_SEGMENT* s : test::FindObjects<ITEM_SEGMENT>()) segment |= s->x == 18 * 40 + 20;
  EXPECT_TRUE(segment);
}

}  // namespace
