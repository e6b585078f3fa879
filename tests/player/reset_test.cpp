// The player's reset at game entry.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "tests/player/player_fixture.h"

namespace playertest {
namespace {

// The save file holds the maximum life in hundreds, so 2 becomes 200, and the current life starts
// full at that maximum.
TEST_F(PlayerTest, NewGameStartsWithFullLifeAndNoSein) {
  SaveData.lifeMaxHundreds = 2;
  SaveData.seinMaxHundreds = 0;
  // An endless quake and a shifted view are left behind on purpose, so that zero quake frames and
  // the 320 by 260 offset can only come from the reset.
  SCREEN_QUAKE = {5, -1};
  CAMERA_VIEW = {1, 2, 3, 4, 5, 6};
  ResetPlayer();
  EXPECT_EQ(p.life, 200);
  EXPECT_EQ(p.lifeMax, 200);
  EXPECT_EQ(p.sein, 0);
  EXPECT_EQ(p.seinMax, 0);
  EXPECT_FLOAT_EQ(p.y, 160);
  EXPECT_EQ(p.platformSlot, -1);
  EXPECT_EQ(p.moveFlags, kMoveNewPose);
  EXPECT_EQ(SCREEN_QUAKE.frames, 0);
  EXPECT_FLOAT_EQ(CAMERA_VIEW.screenOffsetX, 320);
  EXPECT_FLOAT_EQ(CAMERA_VIEW.screenOffsetY, 260);
  EXPECT_FLOAT_EQ(CAMERA_VIEW.zoomX, 1);
  EXPECT_FLOAT_EQ(CAMERA_VIEW.zoomY, 1);
  EXPECT_EQ(nobra::SpritePool[kPlayerPicture].defIndex, 101);
  EXPECT_EQ(nobra::SpritePool[kPlayerBody].collisionWord, 0x3c0001u);
  EXPECT_FLOAT_EQ(nobra::SpritePool[kPlayerBody].scale.x, 13);
  EXPECT_EQ(p.hurtProbe.mainSprite, static_cast<uint32_t>(kPlayerBody));
}

TEST_F(PlayerTest, DashChargesNeedTheFirstDashLevel) {
  struct Case {
    uint8_t level1, level2, level3;
    int32_t charges;
  };
  // Levels two and three add a charge each, but only on top of level one: 0, 1, 1 gives none,
  // while 1, 1, 1 gives three.
  const Case cases[] = {{0, 1, 1, 0}, {1, 0, 0, 1}, {1, 1, 1, 3}};
  for (const Case& c : cases) {
    SaveData.byte(kSaveByteEquipDash1) = c.level1;
    SaveData.byte(kSaveByteEquipDash2) = c.level2;
    SaveData.byte(kSaveByteEquipDash3) = c.level3;
    ResetPlayer();
    EXPECT_EQ(p.dashCharges, c.charges);
  }
}

TEST_F(PlayerTest, OnlyTheFirstWeaponIconIsShownAfterTheReset) {
  SaveData.selectedWeapon = 2;
  ResetPlayer();
  for (int32_t s = 7402; s <= 7408; ++s) EXPECT_TRUE(nobra::SpritePool[s].active) << s;
  // Weapon 2 is selected in the save, yet of these slots 7414 alone may be active.
  for (int32_t s = 7409; s <= 7421; ++s) EXPECT_EQ(nobra::SpritePool[s].active, s == 7414) << s;
  // Slots 7420 and 7421 were just found inactive, but their colour and definition must be set all
  // the same.
  EXPECT_FLOAT_EQ(nobra::SpritePool[7420].color.r, 0.502f);
  EXPECT_EQ(nobra::SpritePool[7421].defIndex, 409);
}

TEST_F(PlayerTest, BossGaugeReadsEmptyOnceTheBossIsGone) {
  OBJ_STATUS* boss = SpawnObject<OBJ_STATUS>();
  ASSERT_NE(boss, nullptr);
  p.gaugeTarget = ObjRef::Of(boss);
  EXPECT_EQ(p.gaugeTarget.get(), boss);
  // Nothing clears the gauge's reference by hand; deleting the object in its slot has to be enough
  // to make it read empty.
  DeleteObjectInSlot(boss->tableSlot);
  EXPECT_FALSE(p.gaugeTarget);
}

}  // namespace
}  // namespace playertest
