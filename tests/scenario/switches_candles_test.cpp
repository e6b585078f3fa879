// Stage objects put into the stand-in room 100 beside the start, met as a
// player meets them: a slash turns a switch on and its gate opens, a slash
// the other way puts a candle out, and its orbs fly into the SEIN gauge.
#include <gtest/gtest.h>

#include "core/map/map_hooks.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "game/app/scenes.h"
#include "objects/obj_candle.h"
#include "objects/obj_gate.h"
#include "objects/obj_orb.h"
#include "objects/obj_switch.h"
#include "player/attack_obj.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kDikZ = 0x2C;  // ATTACK
constexpr int kEntryFrames = 46;
constexpr int32_t kRow = 36;           // the start floor's row
constexpr int32_t kSwitchColumn = 26;  // a slash to the right of the start
constexpr int32_t kGateColumn = 30;
constexpr int32_t kCandleColumn = 23;  // a slash to the left
constexpr int32_t kOnTime = 300;

class SwitchesAndCandles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.start());
    program.enterNewGame();
    SaveData.seinMaxHundreds = 1;
    program.stepFrames(1 + kEntryFrames);
    ASSERT_EQ(sceneId, kSceneGameFrame);
    ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
    ASSERT_FALSE(gamePlayer.moveFlags & kMoveFacingLeft);
  }
  test::InputScript holdFromNow(int frames, int dik, int after = 0) {
    test::InputScript script;
    script.hold(program.framesRun() + after, frames, dik);
    return script;
  }

  test::GameProgram program;
};

TEST_F(SwitchesAndCandles, ASlashOpensTheGateOfTheSwitchItStrikes) {
  auto* s = SpawnObject<OBJ_SWITCH>(static_cast<float>(kSwitchColumn), static_cast<float>(kRow), kOnTime, 2);
  OBJ_SWITCH* list[] = {s, nullptr};
  auto* gate = SpawnObject<OBJ_GATE>(kGateColumn, kRow, list);
  ASSERT_TRUE(s && gate);
  program.stepFrames(2);
  ASSERT_FALSE(gate->open());

  const int hits = program.sounds().starts(kSeAttackHit);
  program.stepFrames(2, holdFromNow(1, kDikZ));
  EXPECT_GT(s->timer(), kOnTime - 2);
  EXPECT_TRUE(gate->open());
  EXPECT_EQ(program.sounds().starts(kSeAttackHit), hits + 1) << "the slash strikes the switch once";

  // It stays open through the on-time, then the rest holds it shut.
  ASSERT_TRUE(program.stepUntil([&] { return !gate->open(); }, kOnTime + 10));
  EXPECT_EQ(s->timer(), -kSwitchRestFrames);
}

// The candle is placed as a map cell of code 90 places it.
TEST_F(SwitchesAndCandles, ACandlePutOutFillsTheSeinGauge) {
  gamePlayer.sein = 0;
  // The room's own candles are out of the slash's reach.
  const int roomCandles = test::CountObjects<OBJ_CANDLE>();
  mapHooks.createCellObject(90, kCandleColumn, kRow);
  ASSERT_EQ(test::CountObjects<OBJ_CANDLE>(), roomCandles + 1);
  program.stepFrames(1, holdFromNow(1, kDikLeft));
  ASSERT_TRUE(gamePlayer.moveFlags & kMoveFacingLeft);
  ASSERT_TRUE(
      program.stepUntil([&] { return test::CountObjects<OBJ_CANDLE>() == roomCandles; }, 4, holdFromNow(1, kDikZ, 1)));
  EXPECT_EQ(test::CountObjects<OBJ_MAL>(), kCandleOrbs);

  // The orbs settle, notice the player beside them and are taken.
  ASSERT_TRUE(program.stepUntil([] { return test::CountObjects<OBJ_MAL>() == 0; }, 120));
  EXPECT_EQ(gamePlayer.sein, kCandleOrbs * 5);
  EXPECT_GE(program.sounds().starts(kSeOrbNotices), 1);
}

}  // namespace
