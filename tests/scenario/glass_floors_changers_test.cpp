// Stage objects of the later stages put into the stand-in room 100 beside the
// start and met as a player meets them: glass he stands on and a sun blast
// breaks, a slash glancing off glass, a vanishing floor, a rising block,
// needles, the caution sign, the warp switch and the room changers.
#include <gtest/gtest.h>

#include "core/map/map_data.h"
#include "core/map/map_hooks.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/room_change.h"
#include "core/world/screen_fade.h"
#include "engine/sprite.h"
#include "objects/obj_banishfloor.h"
#include "objects/obj_caution.h"
#include "objects/obj_door.h"
#include "objects/obj_exfloor.h"
#include "objects/obj_glassroad.h"
#include "objects/obj_mapchanger.h"
#include "objects/obj_needle.h"
#include "objects/obj_warpswitch.h"
#include "player/attack_obj.h"
#include "player/my_status.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/object_probe.h"
#include "tests/support/room100_start.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kDikUp = 0xC8;
constexpr int kDikZ = 0x2C;  // ATTACK
constexpr int32_t kSeCrack = 26;
constexpr int32_t kSeShatter = 29;
constexpr int32_t kSeVanish = 49;
constexpr int32_t kSeSpark = 16;
// Standing on the start floor, whose top is y 1480.
constexpr float kStandingY = 36 * 40 + 6;

class LaterStageObjects : public test::Room100Start {
 protected:
  // Holds LEFT until the player's x is below x.
  void walkLeftUntil(float x) {
    ASSERT_TRUE(program.stepUntil([x] { return gamePlayer.x < x; }, 120, holdFromNow(120, kDikLeft)));
  }
  // One press of LEFT to face the glass, switch or door there.
  void faceLeft() {
    program.stepFrames(1, holdFromNow(1, kDikLeft));
    ASSERT_TRUE(gamePlayer.moveFlags & kMoveFacingLeft);
    program.stepFrames(5);
  }
  void slash() { program.stepFrames(4, holdFromNow(1, kDikZ)); }
  // A sun blast from the player, as the item fires it.
  void sunBlast() {
    ASSERT_NE(test::SpawnAttack({.kind = kAttackSunBlast, .x = gamePlayer.x, .y = gamePlayer.y, .frames = 2}), nullptr);
  }
};

// The top bar of an upright panel hanging below the floor's left end lies
// flush with the floor: the player walks out onto it and stays there until a
// sun blast shatters the road under him, 180 frames later.
TEST_F(LaterStageObjects, ThePlayerStandsOnGlassUntilASunBlastShattersIt) {
  auto* ctrl = SpawnObject<OBJ_GLASSROAD_CTRL>();
  ASSERT_NE(ctrl, nullptr);
  ASSERT_NE(SpawnObject<OBJ_GLASSROAD>(20.0f, 1522.0f / 40, ctrl->tableSlot), nullptr);
  walkLeftUntil(832);
  program.stepFrames(20);
  ASSERT_NE(dynamic_cast<OBJ_GLASSROAD_FLOOR*>(gamePlayer.RiddenFloor()), nullptr) << gamePlayer.x;
  EXPECT_NEAR(gamePlayer.y, kStandingY, 1.0f);

  sunBlast();
  ASSERT_TRUE(program.stepUntil([&] { return ctrl->state == kGlassStruck; }, 2));
  program.stepFrames(kGlassStruckFrames + kGlassBreakFrames - 1);
  EXPECT_EQ(SaveData.byte(kSaveByteGlassRoadBroken), 0);
  EXPECT_NE(gamePlayer.RiddenFloor(), nullptr);
  EXPECT_EQ(program.sounds().starts(kSeCrack), 1);
  ASSERT_TRUE(program.stepUntil([] { return SaveData.byte(kSaveByteGlassRoadBroken) == 1; }, 2));
  EXPECT_EQ(SaveData.byte(kSaveByteExGlassRoadDone), 0) << "room 100 is not in the final area";
  EXPECT_EQ(program.sounds().starts(kSeShatter), 1);
  program.stepFrames(20);
  EXPECT_GT(gamePlayer.y, kStandingY + 40) << "falling";
}

// A lying panel at chest height in front of him: his slash glances off its
// end bar with the glass's ring and the hit's spark.
TEST_F(LaterStageObjects, ASlashGlancesOffGlass) {
  auto* ctrl = SpawnObject<OBJ_GLASSROAD_CTRL>();
  ASSERT_NE(SpawnObject<OBJ_GLASSROAD_V>(22.1f, (kStandingY - 20) / 40, ctrl->tableSlot), nullptr);
  faceLeft();
  const int hits = program.sounds().starts(kSeAttackHit);
  slash();
  EXPECT_EQ(program.sounds().starts(kSeCrack), 1);
  EXPECT_EQ(program.sounds().starts(kSeAttackHit), hits + 1);
  EXPECT_GT(ctrl->cooldown(), 0);
  EXPECT_EQ(ctrl->state, kGlassIntact);
}

// Two floors of a group continue the start floor to the left; the first is
// a trigger, and the group is gone the moment he stands on it.
TEST_F(LaterStageObjects, AVanishingFloorDropsThePlayer) {
  auto* group = SpawnObject<OBJ_BANISHFLOOR_CTRL>();
  for (const float column : {20.0f, 19.0f}) {
    auto* floor = SpawnObject<OBJ_BANISHFLOOR>(column, 37.0f, 0, 0.0f, 0.0f, group->tableSlot, -1, 0, uint8_t{1});
    ASSERT_NE(floor, nullptr);
    floor->key = floor->tableSlot;
  }
  ASSERT_TRUE(program.stepUntil([&] { return group->state == 1; }, 90, holdFromNow(90, kDikLeft)));
  EXPECT_LT(gamePlayer.x, 850) << "his box is just over the trigger";
  program.stepFrames(30, holdFromNow(10, kDikLeft));
  EXPECT_LT(gamePlayer.x, 800);
  EXPECT_GT(gamePlayer.y, kStandingY + 40) << "nothing holds him there";
  EXPECT_EQ(program.sounds().starts(kSeVanish), 1);
}

// A block under his feet rises and lifts him at its speed; stopped, it
// holds him where it stopped.
TEST_F(LaterStageObjects, ARisingBlockLiftsThePlayer) {
  auto* block = SpawnObject<OBJ_EXFLOOR>(25.0f, 37.0f, 0.0f, -16.0f, 1, 1, kPushAbove, 0);
  ASSERT_NE(block, nullptr);
  program.stepFrames(5);
  EXPECT_NEAR(gamePlayer.y, kStandingY, 1.0f);
  block->state = kExFloorStart;
  program.stepFrames(11);
  EXPECT_NEAR(gamePlayer.y, kStandingY - 160, 17.0f);
  EXPECT_NEAR(gamePlayer.moveBox.y + gamePlayer.moveBox.halfHeight, block->y - 20, 17.0f);
  block->state = kExFloorStop;
  program.stepFrames(2);
  const float stoppedAt = gamePlayer.y;
  program.stepFrames(30);
  EXPECT_NEAR(gamePlayer.y, stoppedAt, 1.0f);
  EXPECT_NEAR(gamePlayer.moveBox.y + gamePlayer.moveBox.halfHeight, block->y - 20, 1.0f) << "standing on it";
}

// The needle a map cell places two tiles left of the start.
TEST_F(LaterStageObjects, WalkingIntoANeedleHurts) {
  mapHooks.createCellObject(98, 23, 36);
  ASSERT_EQ(test::CountObjects<OBJ_NEEDLE>(), 1);
  const int32_t life = gamePlayer.life;
  ASSERT_TRUE(program.stepUntil([&] { return gamePlayer.life < life; }, 60, holdFromNow(60, kDikLeft)));
  EXPECT_EQ(gamePlayer.life, life - kNeedlePower);
  EXPECT_TRUE(gamePlayer.moveFlags & kMoveHurt);
  EXPECT_EQ(program.sounds().starts(kSeSpark), 1);
  EXPECT_LT(gamePlayer.x, 23 * 40 + 20 + 40);
}

TEST_F(LaterStageObjects, TheCautionSignPopsUpInItsZone) {
  auto* sign = SpawnObject<OBJ_CAUTION>(23.0f, 34.0f, 21.0f, 35.0f, 2.0f, 2.0f, 1);
  ASSERT_NE(sign, nullptr);
  program.stepFrames(5);
  EXPECT_EQ(program.sounds().starts(kSeCaution), 0);
  walkLeftUntil(21 * 40 + 80);
  program.stepFrames(1);
  EXPECT_EQ(program.sounds().starts(kSeCaution), 1);
  EXPECT_FLOAT_EQ(nobra::SpritePool[sign->mainSprite].color.a, 1);
  EXPECT_FLOAT_EQ(sign->x, gamePlayer.x);
}

// Slashed, the emitter in front of him switches byte 59 on; slashed again
// after the slash's re-hit interval, off.
TEST_F(LaterStageObjects, SlashesTurnTheWarpSwitchOnAndOff) {
  ASSERT_NE(SpawnObject<OBJ_WARPSWITCH>(23.5f, 36.0f), nullptr);
  faceLeft();
  slash();
  EXPECT_EQ(SaveData.byte(kSaveByteWarpSwitchOn), 1);
  program.stepFrames(30);
  EXPECT_EQ(SaveData.byte(kSaveByteWarpSwitchOn), 1);
  slash();
  EXPECT_EQ(SaveData.byte(kSaveByteWarpSwitchOn), 0);
}

// A shut door where he stands: a sun blast opens it a second later and
// changes the room's pictures; through it, the next room loads its own.
TEST_F(LaterStageObjects, ASunBlastOpensADoorAndChangesTheRoom) {
  auto* door = SpawnObject<OBJ_DOOR>(25.0f, 36.0f, uint8_t{1}, 101, 20.0f, 10.0f, 7, uint8_t{0});
  ASSERT_NE(door, nullptr);
  ASSERT_NE(SpawnObject<OBJ_MAPCHANGER_CHIP>(0), nullptr);
  ASSERT_NE(SpawnObject<OBJ_MAPCHANGER_BG>(0), nullptr);
  ASSERT_NE(SpawnObject<OBJ_DOORCHANGER>(door, 1), nullptr);
  program.stepFrames(3, holdFromNow(1, kDikUp));
  EXPECT_LE(ROOM_CHANGE.timer, 0) << "the door is shut";

  sunBlast();
  program.stepFrames(kChangerDelayFrames);
  EXPECT_EQ(door->state, 0);
  program.stepFrames(1);
  EXPECT_EQ(door->state, 1);
  EXPECT_EQ(gameMap.loadedChipSet, -1) << "the next room reloads its pictures";
  EXPECT_EQ(SCREEN_FADE.fadeFrom, 0xffffffffu);

  ASSERT_TRUE(program.stepUntil([] { return ROOM_CHANGE.timer > 0; }, 3, holdFromNow(1, kDikUp)));
  ASSERT_TRUE(program.stepUntil([] { return SaveData.roomId == 101; }, kRoomChangeFrames + 1));
  EXPECT_GT(gameMap.loadedChipSet, 0);
}

}  // namespace
