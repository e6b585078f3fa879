// The pak, the eye tank, the dark eye, the snowball and the laser box placed
// in room 100 of the stand-in data set, each fighting the player on the
// start floor (row 37, columns 21-27; the player at tile 25, 36).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "enemies/dark_eye.h"
#include "enemies/enemy_frame.h"
#include "enemies/eye_tank.h"
#include "enemies/laser_box.h"
#include "enemies/pak.h"
#include "enemies/snow.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/support/effect_probe.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"
#include "tests/support/room100_start.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kDikRight = 0xCD;
constexpr int kDikUp = 0xC8;
constexpr int kDikZ = 0x2C;  // ATTACK
constexpr int kDikX = 0x2D;  // JUMP
constexpr int kSwingPeriod = 16;

class EnemyFight : public test::Room100Start {
 protected:
  // Until done() holds (true) or maxFrames pass: every 16 frames the player
  // turns toward the target's x where he does not face it, and swings.
  bool fight(const std::function<float()>& targetX, const std::function<bool()>& done, int maxFrames) {
    const int end = program.framesRun() + maxFrames;
    while (program.framesRun() < end) {
      test::InputScript script;
      const int now = program.framesRun();
      const bool left = WrapDeltaX(gamePlayer.x, targetX()) < 0;
      const bool facingLeft = gamePlayer.moveFlags & kMoveFacingLeft;
      int at = now;
      if (left != facingLeft) script.hold(at++, 1, left ? kDikLeft : kDikRight);
      script.hold(at, 1, kDikZ);
      if (program.stepUntil(done, std::min(kSwingPeriod, end - now), script)) return true;
    }
    return false;
  }
};

TEST_F(EnemyFight, APaksNeedlesFindThePlayer) {
  // Two tiles to his left on the start floor.
  ASSERT_NE(SpawnObject<ENE_PAK>(23.0f, 36.0f), nullptr);
  const int32_t life = gamePlayer.life;
  ASSERT_TRUE(program.stepUntil([&] { return gamePlayer.life < life; }, 200));
  EXPECT_EQ(gamePlayer.life, life - 10) << "a needle";
  EXPECT_EQ(gamePlayer.invulnFrames, 20);
  EXPECT_EQ(program.sounds().starts(kSeNeedleFired), 1);
}

TEST_F(EnemyFight, ThePlayersSlashBreaksAPakBeforeItFires) {
  ENE_PAK* pak = SpawnObject<ENE_PAK>(23.0f, 36.0f);
  ASSERT_NE(pak, nullptr);
  std::vector<int32_t> lives{pak->life};
  const float x = pak->x, y = pak->y;
  ASSERT_TRUE(fight([&] { return pak->x; },
                    [&] {
                      if (test::CountObjects<ENE_PAK>() == 0) return true;
                      if (lives.back() != pak->life) lives.push_back(pak->life);
                      return false;
                    },
                    120));
  EXPECT_EQ(lives, (std::vector<int32_t>{300, 200, 100, 0}));
  EXPECT_EQ(test::UsedEffectsNear(kDefDebris, x, y), 30);
  EXPECT_EQ(test::CountObjects<ENE_PAK_SHOT>(), 0);
}

TEST_F(EnemyFight, AnEyeTankShrugsOffSlashesUntilItOpensAndDiesAsAWreck) {
  EYE_TANK* tank = SpawnObject<EYE_TANK>(23.0f, 36.0f);
  ASSERT_NE(tank, nullptr);
  int hurtWhileShut = 0;
  int32_t life = tank->life;
  int wreckFrames = 0;
  ASSERT_TRUE(fight([&] { return tank->x; },
                    [&] {
                      if (test::CountObjects<EYE_TANK>() == 0) return true;
                      if (tank->life < life && tank->closed) ++hurtWhileShut;
                      if (tank->state & kStateBursting) ++wreckFrames;
                      life = tank->life;
                      return false;
                    },
                    900));
  EXPECT_EQ(hurtWhileShut, 0);
  EXPECT_GT(program.sounds().starts(kSeDeflect), 0) << "slashes on the shut shell";
  EXPECT_EQ(wreckFrames, 63) << "a wreck for 64 frames, the last one already ended";
}

TEST_F(EnemyFight, ADarkEyesOrbHomesOnThePlayer) {
  // Along row 34, to pass over him as it fires 180 frames on; it fires
  // away from him, and the orb turns back.
  ASSERT_NE(SpawnObject<ENE_DARKEYE>(16.0f, 34.0f, 0), nullptr);
  const int32_t life = gamePlayer.life;
  ASSERT_TRUE(program.stepUntil([&] { return gamePlayer.life < life; }, 400));
  EXPECT_EQ(gamePlayer.life, life - 20);
  EXPECT_EQ(gamePlayer.invulnFrames, 60);
  bool bursting = false;
  for (ENE_DARKEYE_SHOT* orb : test::FindObjects<ENE_DARKEYE_SHOT>()) bursting |= (orb->state & kStateBursting) != 0;
  EXPECT_TRUE(bursting) << "the orb that hit him bursts";
}

TEST_F(EnemyFight, ThePlayersSlashKillsADarkEye) {
  ENE_DARKEYE* eye = SpawnObject<ENE_DARKEYE>(21.0f, 36.0f, 0);
  ASSERT_NE(eye, nullptr);
  float x = eye->x, y = eye->y;
  ASSERT_TRUE(fight([&] { return eye->x; },
                    [&] {
                      if (test::CountObjects<ENE_DARKEYE>() == 0) return true;
                      x = eye->x, y = eye->y;
                      return false;
                    },
                    140));
  EXPECT_EQ(test::UsedEffectsNear(kDefDebris, x, y), 30);
}

TEST_F(EnemyFight, ASnowballRollsIntoThePlayerAndHisSlashesBreakItUp) {
  ENE_SNOW* ball = SpawnObject<ENE_SNOW>(22.0f, 36.0f, 0);
  ASSERT_NE(ball, nullptr);
  const int32_t life = gamePlayer.life;
  ASSERT_TRUE(program.stepUntil([&] { return gamePlayer.life < life; }, 300));
  EXPECT_EQ(gamePlayer.life, life - 20);
  EXPECT_LT(ball->counter, 0) << "it rolls back from him";
  EXPECT_EQ(ball->life, 300);
  int most = 1;
  const auto nearest = [] {
    float best = 1e9f, x = gamePlayer.x;
    for (ENE_SNOW* b : test::FindObjects<ENE_SNOW>()) {
      const float d = std::fabs(WrapDeltaX(gamePlayer.x, b->x));
      if (d < best) best = d, x = b->x;
    }
    return x;
  };
  ASSERT_TRUE(fight(
      nearest,
      [&] {
        const int balls = test::CountObjects<ENE_SNOW>();
        most = std::max(most, balls);
        return balls == 0;
      },
      1200));
  EXPECT_GE(most, 2);
  EXPECT_LE(most, 4);
  EXPECT_EQ(sceneId, kSceneGameFrame);
}

TEST_F(EnemyFight, ALaserBoxOverheadShootsThePlayerAndShrugsOffHisJumpingSlashes) {
  // On row 33 above him, firing down and sliding along the ring; barrel B
  // fires at its count of 50.
  ENE_LASERBOX* box = SpawnObject<ENE_LASERBOX>(25.0f, 33.0f, 0, 30, 1.0f);
  ASSERT_NE(box, nullptr);
  const int32_t life = gamePlayer.life;
  ASSERT_TRUE(program.stepUntil([&] { return gamePlayer.life < life; }, 40));
  EXPECT_EQ(gamePlayer.life, life - 20);
  EXPECT_EQ(program.sounds().starts(25), 1);
  // Once the knock-back is over, six times: back under the box on the start
  // floor (a bolt may have thrown him onto the step beside it), then a jump
  // with a slash upward at the top.
  const auto under = [&] { return std::fabs(WrapDeltaX(gamePlayer.x, box->x)) < 12; };
  program.stepFrames(60);
  for (int j = 0; j < 6; ++j) {
    const int toward = WrapDeltaX(gamePlayer.x, box->x) < 0 ? kDikLeft : kDikRight;
    program.stepUntil(under, 60, holdFromNow(60, toward));
    program.stepUntil([] { return gamePlayer.jumpState == kJumpReady; }, 60);
    test::InputScript jump;
    const int at = program.framesRun() + 1;
    jump.hold(at, 14, kDikX).hold(at + 4, 4, kDikUp).hold(at + 6, 1, kDikZ);
    program.stepFrames(40, jump);
  }
  EXPECT_GE(program.sounds().starts(kSeDeflect), 2);
  EXPECT_EQ(test::CountObjects<ENE_LASERBOX>(), 1) << "nothing harms it";
  EXPECT_GE(program.sounds().starts(25), 6) << "it kept firing";
}

}  // namespace
