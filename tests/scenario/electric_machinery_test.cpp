// Room 100 of the stand-in data set with electric machinery put down by the
// test, played with the keys: the player walks into an emitter's beam, slashes
// the power switch off, walks back past the dead emitter onto a moving floor
// and rides it to the far end of its track.
#include <gtest/gtest.h>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "objects/obj_darkzone.h"
#include "objects/obj_eleswitch.h"
#include "objects/obj_emitter.h"
#include "objects/obj_floor.h"
#include "player/my_status.h"
#include "player/player_damage.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kDikRight = 0xCD;
constexpr int kDikZ = 0x2C;  // ATTACK
constexpr int kEntryFrames = 46;
constexpr int32_t kSePowerArc = 41;
// The start floor of row 37 runs over columns 21-27 (x 840-1120).
constexpr float kStartFloorLeft = 840;

bool Hurt() { return (gamePlayer.moveFlags & kMoveHurt) != 0; }

class ElectricMachinery : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.start());
    program.enterNewGame();
    program.stepFrames(1 + kEntryFrames);
    ASSERT_EQ(sceneId, kSceneGameFrame);
    ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
  }
  // Keys held from the next frame on.
  test::InputScript hold(int frames, int dik) {
    test::InputScript script;
    script.hold(program.framesRun(), frames, dik);
    return script;
  }

  test::GameProgram program;
};

TEST_F(ElectricMachinery, HurtByTheBeamTheSlashedSwitchTurnsItOffAndTheFloorCarriesHim) {
  SaveData.byte(kSaveBytePowerOn) = 1;
  OBJ_DARKZONE* zone = SpawnObject<OBJ_DARKZONE>();
  ASSERT_NE(zone, nullptr);
  ASSERT_NE(SpawnObject<OBJ_ELESWITCH>(26.0f, 36.0f, ObjRef::Of(zone)), nullptr);
  ASSERT_NE(SpawnObject<ENE_ELELINER>(23.0f, 35.0f), nullptr);
  program.stepFrames(8);
  EXPECT_EQ(darknessOn, 0) << "lit while the power is on";
  EXPECT_GT(program.sounds().starts(kSePowerArc), 0) << "the switch's arcs";

  // Left into the beam hanging over column 23.
  const int32_t life = gamePlayer.life;
  ASSERT_TRUE(program.stepUntil(Hurt, 40, hold(40, kDikLeft)));
  EXPECT_EQ(gamePlayer.life, life - 1);
  EXPECT_GT(gamePlayer.x, 23 * 40 + 20) << "stopped on the side he came from";
  EXPECT_GT(program.sounds().starts(kSePlayerHurt), 0);
  ASSERT_TRUE(program.stepUntil([] { return !Hurt() && gamePlayer.jumpState == 0; }, 120));

  // Back to the start and a slash at the switch beside it.
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.x >= 1020; }, 60, hold(60, kDikRight)));
  program.stepFrames(2);
  ASSERT_TRUE(program.stepUntil([] { return SaveData.byte(kSaveBytePowerOn) == 0; }, 10, hold(1, kDikZ)));
  EXPECT_EQ(SaveData.byte(92), 1);
  program.stepFrames(40);
  EXPECT_EQ(zone->state, OBJ_DARKZONE::kDark);
  EXPECT_EQ(darknessOn, 1);

  // Past the dead emitter onto a floor waiting beside the start floor; it
  // takes him left to column 13's floor.
  OBJ_FLOOR* floor = SpawnObject<OBJ_FLOOR>(19.0f, 37.0f, -2.0f, 0.0f, 3, uint8_t{1}, 4);
  ASSERT_NE(floor, nullptr);
  const int32_t lifeBefore = gamePlayer.life;
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.x < kStartFloorLeft - 60; }, 60, hold(60, kDikLeft)));
  program.stepFrames(2);
  EXPECT_EQ(gamePlayer.life, lifeBefore) << "no beam without power";
  ASSERT_EQ(gamePlayer.platformSlot, floor->tableSlot);
  ASSERT_EQ(floor->x, 780) << "still waiting";
  const float offset = gamePlayer.x - floor->x;

  ASSERT_TRUE(program.stepUntil([floor] { return floor->velocityX > 0; }, 200));
  program.stepFrames(2);
  EXPECT_EQ(floor->x, 620);
  EXPECT_FLOAT_EQ(gamePlayer.x - floor->x, offset);
  EXPECT_EQ(gamePlayer.jumpState, 0);
  EXPECT_EQ(gamePlayer.platformSlot, floor->tableSlot);
}

}  // namespace
