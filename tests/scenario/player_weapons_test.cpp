// The knives, the cross and the plasma in room 100 of the stand-in data set:
// chosen with WEAPONCHANGE from a record that owns them, used with ATTACK on
// the breakable chip beside the start and on a target the harness puts down.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "core/world/blockchip_obj.h"
#include "player/my_status.h"
#include "player/player_selection.h"
#include "player/shotcross_obj.h"
#include "player/shotknife_obj.h"
#include "player/shotplasma_obj.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"
#include "tests/support/room100_start.h"
#include "tests/support/target_dummy.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kDikZ = 0x2C;  // ATTACK
constexpr int kDikA = 0x1E;  // WEAPONCHANGE
constexpr int32_t kSeThrow = 14;
constexpr int32_t kSeSpark = 41;
constexpr int32_t kSeThunder = 36;

class PlayerWeapons : public test::Room100Start {
 protected:
  void SetUp() override {
    Room100Start::SetUp();
    for (int32_t pickup : {26, 27, 28}) SaveData.pickupTaken[pickup] = 1;
  }
  // One press of a key, then a frame without it.
  void press(int dik) { program.stepFrames(2, holdFromNow(1, dik)); }
  // WEAPONCHANGE until the weapon is the one wanted.
  void choose(int32_t weapon) {
    for (int i = 0; i < 5 && SaveData.selectedWeapon != weapon; ++i) press(kDikA);
    ASSERT_EQ(SaveData.selectedWeapon, weapon);
  }
  void faceLeft() {
    press(kDikLeft);
    ASSERT_TRUE(gamePlayer.moveFlags & kMoveFacingLeft);
  }
};

// One blade along the ring to the right: it breaks on the chip, which
// bursts, well before its 17 frames are out.
TEST_F(PlayerWeapons, AKnifeBurstsTheChipAndBreaksOnIt) {
  choose(kWeaponKnives);
  const int throws = program.sounds().starts(kSeThrow);
  program.stepFrames(1, holdFromNow(1, kDikZ));
  const auto knives = test::FindObjects<SHOTKNIFE_OBJ>();
  ASSERT_EQ(knives.size(), 1u);
  EXPECT_EQ(knives[0]->attackKind(), kAttackKnife);
  EXPECT_GT(knives[0]->x, gamePlayer.x);
  EXPECT_EQ(program.sounds().starts(kSeThrow), throws + 1);
  ASSERT_TRUE(runUntilChipOpens(8));
  EXPECT_EQ(test::CountObjects<SHOTKNIFE_OBJ>(), 0);
  EXPECT_EQ(test::CountObjects<BLOCKCHIP_OBJ>(), 8);
}

// The cross breaks the chip on its way out for one of its eight hits, comes
// back, and only once it is gone can the next one be thrown.
TEST_F(PlayerWeapons, ACrossBurstsTheChipOnItsWayAndComesBack) {
  choose(kWeaponCross);
  program.stepFrames(1, holdFromNow(1, kDikZ));
  ASSERT_EQ(test::CountObjects<SHOTCROSS_OBJ>(), 1);
  EXPECT_EQ(test::CountObjects<SHOTCROSSB_OBJ>(), 1);
  EXPECT_EQ(gamePlayer.crossInFlight, 1);
  SHOTCROSS_OBJ* cross = test::FindObjects<SHOTCROSS_OBJ>()[0];
  ASSERT_TRUE(runUntilChipOpens(40));
  EXPECT_EQ(cross->hitsLeft, 7);
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.crossInFlight == 0; }, 150));
  EXPECT_EQ(test::CountObjects<SHOTCROSS_OBJ>(), 0);
  EXPECT_EQ(test::CountObjects<SHOTCROSSB_OBJ>(), 0);
  program.stepFrames(1, holdFromNow(1, kDikZ));
  EXPECT_EQ(test::CountObjects<SHOTCROSS_OBJ>(), 1);
}

// Held ATTACK charges with sparks; the release fires a level beam and the
// burst, which bursts the chip; the emitter is gone 17 frames later.
TEST_F(PlayerWeapons, APlasmaBeamBurstsTheChip) {
  choose(kWeaponPlasma);
  const int sparks = program.sounds().starts(kSeSpark);
  program.stepFrames(60, holdFromNow(60, kDikZ));
  EXPECT_EQ(gamePlayer.plasmaCharge, 60);
  EXPECT_EQ(test::CountObjects<SHOTPLASMA_OBJ>(), 1);
  EXPECT_GT(program.sounds().starts(kSeSpark), sparks);
  EXPECT_FALSE(chipOpen());

  program.stepFrames(1);
  EXPECT_EQ(program.sounds().starts(kSeThunder), 1);
  EXPECT_EQ(gamePlayer.plasmaCharge, 0);
  EXPECT_EQ(test::CountObjects<SHOTPLASMAB_OBJ>(), 1);
  ASSERT_EQ(test::FindObjects<SHOTPLASMA_OBJ>().size(), 1u);
  EXPECT_EQ(test::FindObjects<SHOTPLASMA_OBJ>()[0]->power, 210);
  ASSERT_TRUE(runUntilChipOpens(2));
  program.stepFrames(16);
  EXPECT_EQ(test::CountObjects<SHOTPLASMA_OBJ>(), 0);
  EXPECT_EQ(test::CountObjects<SHOTPLASMAB_OBJ>(), 0);
}

// Each weapon thrown to the left at a target 100 pixels away strikes it with
// its own kind.
TEST_F(PlayerWeapons, EachWeaponStrikesATargetWithItsKind) {
  struct Case {
    int32_t weapon;
    int holdFrames;
    int32_t kind;
  };
  const Case cases[] = {
      {kWeaponKnives, 1, kAttackKnife}, {kWeaponCross, 1, kAttackCross}, {kWeaponPlasma, 30, kAttackPlasmaBeam}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    ASSERT_TRUE(program.stepUntil([] { return gamePlayer.crossInFlight == 0 && gamePlayer.actionFrames == 0; }, 200));
    choose(c.weapon);
    faceLeft();
    auto* target = SpawnObject<test::TargetDummy>(gamePlayer.hurtProbe.x - 100, gamePlayer.hurtProbe.y, 10.0f);
    ASSERT_NE(target, nullptr);
    program.stepFrames(c.holdFrames, holdFromNow(c.holdFrames, kDikZ));
    ASSERT_TRUE(program.stepUntil([target] { return !target->hits.empty(); }, 60));
    EXPECT_EQ(target->hits.front().kind, c.kind);
    target->alive = 0;
  }
}

}  // namespace
