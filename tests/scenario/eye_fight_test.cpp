// An eye placed in room 100 of the stand-in data set fights the player: his
// slash kills it, and its shot hurts him.
#include <gtest/gtest.h>

#include "core/world/collision_category.h"
#include "enemies/enemy_frame.h"
#include "enemies/eye.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/support/effect_probe.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kDikZ = 0x2C;  // ATTACK
constexpr int kEntryFrames = 46;

class EyeFight : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.start());
    program.enterNewGame();
    program.stepFrames(1 + kEntryFrames);
    ASSERT_EQ(sceneId, kSceneGameFrame);
    // Down from the arrival's leap onto the start floor (row 37).
    ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
  }

  test::GameProgram program;
};

TEST_F(EyeFight, TheSlashKillsAnEyeComingAtThePlayer) {
  // On the player's row, a few tiles to his left, walking at him.
  ENE_EYE* eye = SpawnObject<ENE_EYE>(21.0f, 36.0f, 0);
  ASSERT_NE(eye, nullptr);
  const int32_t life = gamePlayer.life;
  test::InputScript script;
  const int now = program.framesRun();
  script.hold(now, 1, kDikLeft);  // turn to face it
  for (int k = 0; k < 8; ++k) script.hold(now + 8 + 16 * k, 1, kDikZ);
  std::vector<int32_t> lives;
  float lastX = 0, lastY = 0;
  ASSERT_TRUE(program.stepUntil(
      [&] {
        if (test::CountObjects<ENE_EYE>() == 0) return true;
        if (lives.empty() || lives.back() != eye->life) lives.push_back(eye->life);
        lastX = eye->x;
        lastY = eye->y;
        return false;
      },
      140, script));
  EXPECT_EQ(lives, (std::vector<int32_t>{300, 200, 100, 0}));
  EXPECT_EQ(gamePlayer.life, life) << "it never reached him";
  // The burst around where it died; the room's candles flicker in the same
  // picture further off.
  EXPECT_EQ(test::UsedEffectsNear(kDefDebris, lastX, lastY), 30);
}

TEST_F(EyeFight, TheShotOfAnEyeOverheadHurtsThePlayer) {
  // Pacing on row 33 between the floors of columns 20 and 28, above the
  // player's head, out of reach of his body.
  ENE_EYE* eye = SpawnObject<ENE_EYE>(23.0f, 33.0f, 0);
  ASSERT_NE(eye, nullptr);
  const int32_t life = gamePlayer.life;
  const int fired = program.sounds().starts(kSeShotFired);
  ASSERT_TRUE(program.stepUntil([&] { return gamePlayer.life < life; }, 600));
  EXPECT_EQ(gamePlayer.life, life - 20);
  EXPECT_GT(program.sounds().starts(kSeShotFired), fired);
  EXPECT_EQ(nobra::SpritePool[kPlayerBody].collisionWord, kWordPlayerBlinking);
  EXPECT_EQ(gamePlayer.invulnFrames, 60);
  bool bursting = false;
  for (ENE_EYE_SHOT* shot : test::FindObjects<ENE_EYE_SHOT>()) bursting |= (shot->state & kStateBursting) != 0;
  EXPECT_TRUE(bursting) << "the shot that hit him bursts";
  EXPECT_EQ(eye->life, 300);
  EXPECT_LT(eye->y, gamePlayer.y - 80);
}

}  // namespace
