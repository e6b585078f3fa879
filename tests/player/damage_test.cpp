// Hits from objects, damage chips, the knock-back and its recovery, and the
// body's collision word.
#include <gtest/gtest.h>

#include "core/input/buttons.h"
#include "core/world/collision_category.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "player/player_damage.h"
#include "tests/player/attack_helpers.h"
#include "tests/player/player_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/sound_log.h"

namespace playertest {
namespace {

uint32_t BodyWord() { return nobra::SpritePool[kPlayerBody].collisionWord; }

class DamageTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Place(400, kFloorStandY);
    Settle();
    soundOnceBits = 0;
  }
  void Hit(OBJ_STATUS& attacker, uint32_t word) { p.TakeHit(&attacker, kPlayerBody, SpriteWithWord(word)); }
};

TEST_F(DamageTest, StoneWillHalvesDamageOfTwoOrMore) {
  struct Case {
    int32_t power;
    bool stoneWill;
    int32_t lost;
  };
  const Case cases[] = {{1, true, 1}, {2, true, 1},  {5, true, 2},  {100, true, 50},
                        {0, true, 0}, {1, false, 1}, {5, false, 5}, {100, false, 100}};
  for (const Case& c : cases) {
    p.life = 200;
    p.stoneWillFrames = c.stoneWill ? 30 : 0;
    Shot shot(c.power, 400, {4, -6, 30});
    Hit(shot, kWordEnemyShot);
    EXPECT_EQ(200 - p.life, c.lost) << "power " << c.power << " stone will " << c.stoneWill;
  }
  // LIFE stops at 0.
  p.life = 30;
  p.stoneWillFrames = 0;
  Shot big(500, 400, {});
  Hit(big, kWordEnemyShot);
  EXPECT_EQ(p.life, 0);
}

TEST_F(DamageTest, KnockBackPointsAwayFromTheAttackerAndLeftWhenStraightAbove) {
  struct Case {
    const char* name;
    bool shot;
    float playerX;
    float attackerX;
    float velocityX, velocityY;
    int32_t invuln;
  };
  const Case cases[] = {
      {"body above", false, 400, 400, -8, -8, 60},
      {"body on the left", false, 400, 370, 8, -8, 60},
      {"body on the right", false, 400, 430, -8, -8, 60},
      {"shot above", true, 400, 400, -5, -3, 25},
      {"shot on the left", true, 400, 380, 5, -3, 25},
      // On the 800-pixel ring, 10 lies just right of 790 across the seam.
      {"body across the seam", false, 790, 10, -8, -8, 60},
      {"body before the seam", false, 10, 790, 8, -8, 60},
  };
  for (const Case& c : cases) {
    p.moveFlags = 0;
    p.knockTimer = 0;
    p.x = c.playerX;
    if (c.shot) {
      Shot shot(10, c.attackerX, {5, -3, 25});
      Hit(shot, kWordEnemyShot);
    } else {
      Body body(10, c.attackerX);
      Hit(body, kWordEnemy);
    }
    EXPECT_EQ(p.velocityX, c.velocityX) << c.name;
    EXPECT_EQ(p.velocityY, c.velocityY) << c.name;
    EXPECT_EQ(p.invulnFrames, c.invuln) << c.name;
    EXPECT_EQ(p.knockTimer, -1) << c.name;
    EXPECT_TRUE(p.moveFlags & kMoveHurt) << c.name;
    EXPECT_EQ(BodyWord(), kWordPlayerBlinking) << c.name;
  }
}

TEST_F(DamageTest, ShotWordOnAnObjectThatIsNoShotGivesNoKnockBackSpeed) {
  Body hazard(10, 380);
  Hit(hazard, kWordEnemyShot);
  EXPECT_EQ(p.life, 190);
  EXPECT_EQ(p.velocityX, 0);
  EXPECT_EQ(p.invulnFrames, 0);
}

TEST_F(DamageTest, TwoHitsInOneFramePlayTheHurtSoundOnce) {
  test::SoundLog sounds;
  Shot a(10, 380, {4, -6, 30});
  Body b(10, 420);
  Hit(a, kWordEnemyShot);
  Hit(b, kWordEnemy);
  EXPECT_EQ(sounds.starts(kSePlayerHurt), 1);
  EXPECT_EQ(p.life, 180);

  soundOnceBits = 0;  // the next frame
  Hit(a, kWordEnemyShot);
  EXPECT_EQ(sounds.starts(kSePlayerHurt), 2);
}

TEST_F(DamageTest, ShockMakesThePlayerTouchableByShocksAgainAfterEightFrames) {
  Body gate(0, 400);
  Hit(gate, 0x2000200);
  EXPECT_EQ(BodyWord(), kWordPlayerShocked);
  EXPECT_EQ(p.moveFlags & kMoveHurt, 0u);  // a shock alone does not knock back
  p.invulnFrames = 40;
  for (int frame = 1; frame <= 8; ++frame) {
    Step();
    EXPECT_EQ((BodyWord() & 0x2000000) != 0, frame == 8) << frame;
  }
}

TEST_F(DamageTest, BodyWordFollowsInvulnerabilityShotGuardAndScript) {
  Step();
  EXPECT_EQ(BodyWord(), kWordPlayerBody);
  EXPECT_EQ(nobra::SpritePool[kPlayerPicture].collisionWord, kWordPlayerBody);

  p.shotGuardFrames = 2;
  Step();
  EXPECT_EQ(BodyWord(), kWordPlayerDashing);
  EXPECT_EQ(p.shotGuardFrames, 1);

  p.forceFieldFrames = 1;
  p.shotGuardFrames = 0;
  Step();
  EXPECT_EQ(BodyWord(), kWordPlayerBody & ~0x40000u);

  p.scriptedInput = kScriptedUntouchable;
  Step();
  EXPECT_EQ(BodyWord(), 0u);
  EXPECT_EQ(nobra::SpritePool[kPlayerPicture].collisionWord, 0u);
}

// Pressing DASH at the hit and holding it: the first frame a recovery may
// happen is the twelfth after the hit while airborne.
TEST_F(DamageTest, DashRecoversFromTheTwelfthFrameInTheAirOrAtOnceWhenLying) {
  test::SoundLog sounds;
  p.y = kFloorStandY - 300;  // high up: no landing during the knock-back
  Body body(10, 380);
  Hit(body, kWordEnemy);
  int recoveredOn = 0;
  for (int frame = 1; frame <= 20 && recoveredOn == 0; ++frame) {
    Step(kButtonDash);
    if (!(p.moveFlags & kMoveHurt)) recoveredOn = frame;
  }
  EXPECT_EQ(recoveredOn, 12);
  EXPECT_EQ(p.velocityY, -8 + 1);  // the recovery's -8, then this frame's gravity
  EXPECT_EQ(p.jumpState, kJumpAirborne);
  EXPECT_EQ(p.dashFrame, 100);
  EXPECT_EQ(p.afterimageColor, kAfterimageRed);
  EXPECT_EQ(sounds.starts(kSePlayerRecover), 1);

  // Lying on the floor after a hit: DASH (newly pressed) recovers at once.
  Settle();
  Hit(body, kWordEnemy);
  while (!(p.moveFlags & kMoveHurtLanded)) Step();
  ASSERT_TRUE(p.moveFlags & kMoveHurt);
  Step(kButtonDash);
  EXPECT_FALSE(p.moveFlags & kMoveHurt);
}

TEST_F(DamageTest, RecoverArmedSurvivesASecondHitButNotANewKnockBack) {
  Body body(10, 380);
  Hit(body, kWordEnemy);
  Step(kButtonDash);
  EXPECT_EQ(recoverArmed, 1);
  Hit(body, kWordEnemy);  // during the knock-back
  EXPECT_EQ(recoverArmed, 1);
  p.knockTimer = 0;
  p.moveFlags = 0;
  Hit(body, kWordEnemy);
  EXPECT_EQ(recoverArmed, 0);
}

TEST_F(DamageTest, KnockBackEndsAfterLyingTwelveFrames) {
  Body body(10, 380);
  p.actionFrames = 10;
  Hit(body, kWordEnemy);
  Step();
  EXPECT_EQ(p.actionFrames, 0);  // no action survives a knock-back
  while (!(p.moveFlags & kMoveHurtLanded)) Step();
  EXPECT_EQ(p.knockTimer, 11);  // 12 on landing, one count at the frame's end
  Run(11);
  EXPECT_EQ(p.knockTimer, 0);
  EXPECT_EQ(p.moveFlags & ~kMoveFacingLeft, 0u);
  EXPECT_EQ(p.jumpState, kJumpWaitRelease);
}

// A damage chip at the player's feet hurts once, opens and shows its burst;
// under STONE WILL it costs no LIFE and bursts differently.
TEST_F(DamageTest, DamageChipHurtsOnceAndOpens) {
  for (const bool stoneWill : {false, true}) {
    test::SoundLog sounds;
    ClearWorld();
    MapFileRecord room = maptest::EmptyRoom(20, 8);
    for (int32_t c = 0; c < 20; ++c) {
      maptest::CellAt(room, c, 6) = {0, 1, 1, 0};
      maptest::CellAt(room, c, 7) = {0, 1, 1, 0};
    }
    maptest::CellAt(room, 10, 5) = {0, 0, 2, 0};  // a damage chip where the player stands
    ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
    Place(420, kFloorStandY);
    p.stoneWillFrames = stoneWill ? 100 : 0;
    p.invulnFrames = 30;  // does not protect from chips
    Step();
    MAP_CHIP* chip = maptest::FrontChipAt(gameMap, 10, 5);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->flags, CHIP_OPENED);
    EXPECT_EQ(chip->timer, 180);
    EXPECT_EQ(BlockChips().size(), 10u);
    EXPECT_EQ(p.life, stoneWill ? 200 : 100);
    EXPECT_TRUE(p.moveFlags & kMoveHurt);
    EXPECT_EQ(sounds.starts(kSeChipSpark), stoneWill ? 0 : 1);
    EXPECT_EQ(sounds.starts(kSeStoneWillBurst), stoneWill ? 1 : 0);
    Step();
    EXPECT_EQ(p.life, stoneWill ? 200 : 100);
  }
}

}  // namespace
}  // namespace playertest
