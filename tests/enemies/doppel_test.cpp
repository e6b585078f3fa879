// The doppel, its blade and its frozen copy in the walled test room.
#include <gtest/gtest.h>

#include "core/world/collision_category.h"
#include "enemies/doppel.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

// The sound number that the parry checks look up in the sound log.
constexpr int32_t kSeParry = 26;

// Standing on the floor in the middle of the walled stretch.
ENE_DOPPEL* StandDoppel() {
  ENE_DOPPEL* d = SpawnObject<ENE_DOPPEL>(12.0f, 9.0f);
  // An EXPECT, because the ASSERT macros return without a value and so compile only in void
  // functions.
  EXPECT_NE(d, nullptr);
  return d;
}

// Each kind is tried on guard and in the lunge. A parry leaves life at 600 and adds one start of
// the parry sound; a hit lowers life and adds none. The cooldown becomes 10 either way, which is
// the attack's re-hit delay.
TEST_F(EnemyTest, TheDoppelParriesAllButBreakerAndSunBlastOutsideItsLunge) {
  for (int32_t kind = 1; kind <= 10; ++kind) {
    for (bool lunging : {false, true}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << (lunging ? " in the lunge" : " on guard"));
      ClearWorld();
      ENE_DOPPEL* d = StandDoppel();
      Step();
      if (lunging) {
        // Stance and count are set by hand, so the case need not wait for the doppel to lunge by
        // itself, which the thrust test below sees at frame 120.
        d->stance = ENE_DOPPEL::kLunge;
        d->counter = 0;
      }
      const float x = d->x;
      // The sound log runs on through all twenty cases, so the checks compare with this count and
      // not with zero.
      const int parries = sounds.starts(kSeParry);
      TestAttack* attack = SpawnObject<TestAttack>(kind, 10, 10, d->x, d->y + (lunging ? 20.0f : 0.0f));
      Step();
      attack->alive = 0;
      const bool hurts = lunging || kind == kAttackSealBreaker || kind == kAttackSunBlast;
      // The doubling holds in the lunge only: a breaker of power 10 leaves 580 there, but 590 on
      // guard.
      const int32_t times = lunging && (kind == kAttackCross || kind == kAttackSealBreaker) ? 2 : 1;
      EXPECT_EQ(d->life, hurts ? 600 - 10 * times : 600);
      EXPECT_EQ(d->hitCooldown, 10);
      if (hurts) {
        EXPECT_EQ(d->flashFrames, 15);
        EXPECT_EQ(sounds.starts(kSeParry), parries);
        // The flash freezes it where it was.
        Step(15);
        // The update moved the lunging doppel by 10 before the contact pass of that same Step
        // landed the hit; the 15 frames of flash then add nothing.
        EXPECT_EQ(d->x, lunging ? x + 10 : x);
        continue;
      }
      EXPECT_EQ(sounds.starts(kSeParry), parries + 1);
      EXPECT_EQ(d->stance, ENE_DOPPEL::kCounterSlash);
      // Contacts come last in a Step, so the parry changes the stance at once, while the blade is
      // armed only by the next frame's update.
      Step();
      EXPECT_EQ(d->blade.state, 2) << "the counter-slash, the frame after";
      EXPECT_EQ(d->blade.power, 20);
      Step(15);
      EXPECT_EQ(d->stance, ENE_DOPPEL::kGuard);
      EXPECT_EQ(d->blade.state, 0);
    }
  }
}

TEST_F(EnemyTest, ACounterSlashHitsThePlayerInFront) {
  ENE_DOPPEL* d = StandDoppel();
  PutPlayerBody(d->x + 45, d->y);
  const int32_t life = gamePlayer.life;
  Step(5);
  EXPECT_EQ(gamePlayer.life, life) << "its body never hurts";
  // The first of the two frames parries this attack, the second brings the armed blade onto the
  // player 45 units away.
  SpawnObject<TestAttack>(kAttackSlash, 100, 10, d->x, d->y);
  Step(2);
  EXPECT_EQ(d->life, 600);
  EXPECT_EQ(gamePlayer.life, life - 20);
  EXPECT_FLOAT_EQ(gamePlayer.velocityX, 12) << "thrown away from it";
  EXPECT_FLOAT_EQ(gamePlayer.velocityY, -12);
  EXPECT_EQ(gamePlayer.invulnFrames, 30);
  EXPECT_EQ(d->blade.state, 1) << "spent on the player";
}

// Frame by frame: lunge by 120, thrust landed by 123, slash stance at 124, blade armed by 141,
// back on guard by 157. The heavy blow is read from the blade's fields, not from the player's
// life.
TEST_F(EnemyTest, ALandedThrustTurnsIntoTheHeavySlash) {
  ENE_DOPPEL* d = StandDoppel();
  PutPlayerBody(d->x + 60, d->y);
  const int32_t life = gamePlayer.life;
  Step(120);
  EXPECT_EQ(d->stance, ENE_DOPPEL::kLunge);
  EXPECT_EQ(gamePlayer.life, life);
  Step(3);
  EXPECT_EQ(gamePlayer.life, life - 5) << "the thrust";
  EXPECT_FLOAT_EQ(gamePlayer.velocityY, -12);
  EXPECT_EQ(gamePlayer.invulnFrames, 8);
  Step();
  EXPECT_EQ(d->stance, ENE_DOPPEL::kSlash);
  Step(17);
  EXPECT_EQ(d->blade.state, 2);
  EXPECT_EQ(d->blade.power, 40);
  EXPECT_FLOAT_EQ(d->blade.knockbackX, 12);
  EXPECT_EQ(d->blade.stunFrames, 30);
  Step(16);
  EXPECT_EQ(d->stance, ENE_DOPPEL::kGuard);
}

// A breaker that lands during a counter-slash starts a hit flash over the
// counter-slash's count; the doppel must still go back on guard.
TEST_F(EnemyTest, ABreakerDuringACounterSlashLeavesTheDoppelFree) {
  ENE_DOPPEL* d = StandDoppel();
  TestAttack* knife = SpawnObject<TestAttack>(kAttackKnife, 10, 2, d->x, d->y);
  Step();
  knife->alive = 0;
  EXPECT_EQ(d->stance, ENE_DOPPEL::kCounterSlash);
  Step(4);
  // This attack is left standing, so its re-hit delay of 200 keeps it from striking again during
  // the 17 frames that follow.
  SpawnObject<TestAttack>(kAttackSealBreaker, 10, 200, d->x, d->y);
  Step();
  EXPECT_EQ(d->flashFrames, 15);
  Step(17);
  EXPECT_EQ(d->stance, ENE_DOPPEL::kGuard);
  EXPECT_EQ(d->blade.state, 0) << "no armed blade left behind";
  EXPECT_EQ(d->flashFrames, 0);
}

TEST_F(EnemyTest, ADoppelFallingThroughAnOpenBottomEnds) {
  ENE_DOPPEL* d = SpawnObject<ENE_DOPPEL>(static_cast<float>(kPitColumn), 8.0f);
  ASSERT_NE(d, nullptr);
  int frames = 0;
  // The limit of 200 ends the loop should the doppel never leave the table.
  while (Objects() > 0 && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_EQ(Objects(), 0);
  EXPECT_LT(frames, 60);
  EXPECT_EQ(sounds.starts(kSeWreckBurst), 0) << "it leaves without a burst";
}

TEST_F(EnemyTest, TheFrozenDoppelNeverParriesNorMovesAndIgnoresTheStamp) {
  ENE_DOPPEL_STOP* d = SpawnObject<ENE_DOPPEL_STOP>(12.0f, 9.0f);
  ASSERT_NE(d, nullptr);
  const float x = d->x, y = d->y;
  TestAttack* stamp = SpawnObject<TestAttack>(kAttackStamp, 50, 10, x, y);
  Step(3);
  EXPECT_EQ(d->life, 600);
  stamp->alive = 0;
  TestAttack* cross = SpawnObject<TestAttack>(kAttackCross, 50, 10, x, y);
  Step();
  cross->alive = 0;
  EXPECT_EQ(d->life, 500) << "the cross twice, no parry";
  EXPECT_EQ(d->flashFrames, 15);
  EXPECT_EQ(sounds.starts(kSeParry), 0);
  Step(200);
  EXPECT_EQ(d->x, x);
  EXPECT_EQ(d->y, y);
}

}  // namespace
}  // namespace enemytest
