// The player's slash and stamp in room 100 of the stand-in data set, the
// breakable chip beside the start, and attacks the harness puts down itself.
#include <gtest/gtest.h>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/blockchip_obj.h"
#include "game/app/game_frame.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "player/shotgravity_obj.h"
#include "player/shotnormal_obj.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"
#include "tests/support/room100_start.h"

namespace {

constexpr int kDikZ = 0x2C;  // ATTACK
constexpr int kDikX = 0x2D;  // JUMP
constexpr int kSeChipBurst = 17;

using PlayerAttacks = test::Room100Start;

TEST_F(PlayerAttacks, ASlashBurstsTheBreakableChipBesideTheStart) {
  ASSERT_FALSE(gamePlayer.moveFlags & kMoveFacingLeft);
  const int slashSounds = program.sounds().starts(kSeSlash);
  program.stepFrames(1, holdFromNow(1, kDikZ));

  const auto slashes = test::FindObjects<SHOTNORMAL_OBJ>();
  ASSERT_EQ(slashes.size(), 1u);
  EXPECT_EQ(slashes[0]->attackKind(), kAttackSlash);
  EXPECT_GT(slashes[0]->x, gamePlayer.x);
  EXPECT_EQ(program.sounds().starts(kSeSlash), slashSounds + 1);

  ASSERT_TRUE(runUntilChipOpens(3));
  EXPECT_EQ(test::CountObjects<BLOCKCHIP_OBJ>(), 8);
  EXPECT_EQ(program.sounds().starts(kSeChipBurst), 1);
  // The slash lives out its ten frames and leaves the world.
  program.stepFrames(12);
  EXPECT_EQ(test::CountObjects<SHOTNORMAL_OBJ>(), 0);
  EXPECT_EQ(program.sounds().starts(kSeChipBurst), 1);
}

TEST_F(PlayerAttacks, TheStampFollowsUnderTheFeetThroughAFastFall) {
  SaveData.byte(kSaveByteEquipStamp) = 1;
  const float ground = gamePlayer.y;
  EXPECT_EQ(test::CountObjects<SHOTGRAVITY_OBJ>(), 0);
  ASSERT_TRUE(program.stepUntil([] { return test::CountObjects<SHOTGRAVITY_OBJ>() > 0; }, 60, holdFromNow(1, kDikX)));
  EXPECT_GT(gamePlayer.velocityY, 2.0f);
  EXPECT_LT(gamePlayer.y, ground);
  const auto stamps = test::FindObjects<SHOTGRAVITY_OBJ>();
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_EQ(stamps[0]->attackKind(), kAttackStamp);
  EXPECT_EQ(stamps[0]->power, 50);
  EXPECT_NEAR(stamps[0]->y, gamePlayer.y + 33, 20.0f);  // spawned before this frame's fall step

  // A new stamp each falling frame, each living two: none once he stands.
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
  program.stepFrames(2);
  EXPECT_EQ(test::CountObjects<SHOTGRAVITY_OBJ>(), 0);
  EXPECT_NEAR(gamePlayer.y, ground, 1.0f);
  EXPECT_FALSE(chipOpen());  // the stamp marks no chips
}

TEST_F(PlayerAttacks, SpawnedAttacksBreakTheChipByTheirKind) {
  struct Case {
    ATTACK_KIND kind;
    bool breaks;
  };
  const Case cases[] = {{kAttackSlash, true}, {kAttackKnife, true}, {kAttackStamp, false}};
  const float chipX = test::kRoom100ChipColumn * 40 + 20;
  const float chipY = test::kRoom100ChipRow * 40 + 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Wait out the previous burst.
    ASSERT_TRUE(program.stepUntil([this] { return !chipOpen(); }, 400));
    ATTACK_OBJ* attack = test::SpawnAttack({.kind = c.kind, .x = chipX, .y = chipY});
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->attackKind(), c.kind);
    EXPECT_EQ(runUntilChipOpens(12), c.breaks);
  }
}

}  // namespace
