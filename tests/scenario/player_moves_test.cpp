// The player walking, jumping and dashing on the bottom floor of the stand-in
// room 100, across the seam where the ring closes.
#include <gtest/gtest.h>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "game/app/game_frame.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kDikRight = 0xCD;
constexpr int kDikX = 0x2D;          // JUMP
constexpr int kDikC = 0x2E;          // DASH
constexpr int32_t kFloorTileY = 47;  // above the floor of row 48, which runs across the seam

class PlayerMoves : public ::testing::Test {
 protected:
  // Starts two columns right of the seam, so a short walk left crosses it. The landing height is
  // measured once he stands, 47 * 40 + 6 = 1886 within a pixel, and the tests compare with that
  // measured value.
  void SetUp() override {
    ASSERT_TRUE(program.start());
    program.enterNewGame(100, 2, kFloorTileY);
    SaveData.byte(kSaveByteEquipDash1) = 1;
    ASSERT_TRUE(program.stepThroughEntry());
    ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
    ground = gamePlayer.y;
    ASSERT_NEAR(ground, kFloorTileY * 40 + 6, 1.0f);
  }
  test::InputScript holdFromNow(int frames, int dik) {
    test::InputScript script;
    script.hold(program.framesRun(), frames, dik);
    return script;
  }
  // Width of the ring in world pixels, at 40 per column; x starts again from 0 past it.
  float ringWidth() const { return static_cast<float>(gameMap.columns * 40); }

  test::GameProgram program;
  float ground = 0;
};

TEST_F(PlayerMoves, WalkingLeftCrossesTheSeamOfTheRing) {
  const float start = gamePlayer.x;
  // Walking left lowers x, so a value above the start can only come from the wrap at the seam.
  ASSERT_TRUE(program.stepUntil([&] { return gamePlayer.x > start; }, 60, holdFromNow(60, kDikLeft)));
  EXPECT_GT(gamePlayer.x, ringWidth() - 80);
  EXPECT_LT(gamePlayer.x, ringWidth());
  EXPECT_TRUE(gamePlayer.moveFlags & kMoveFacingLeft);
  EXPECT_NEAR(gamePlayer.y, ground, 1.0f);

  // And back right over the seam.
  const float back = gamePlayer.x;
  // The mirror case: walking right raises x, so a drop means that the seam was crossed again.
  ASSERT_TRUE(program.stepUntil([&] { return gamePlayer.x < back; }, 60, holdFromNow(60, kDikRight)));
  EXPECT_LT(gamePlayer.x, 80.0f);
  EXPECT_FALSE(gamePlayer.moveFlags & kMoveFacingLeft);
}

TEST_F(PlayerMoves, AJumpRisesAndLandsOnTheSameFloor) {
  float top = gamePlayer.y;
  const test::InputScript jump = holdFromNow(20, kDikX);
  // jumpState is 0 on the ground too, so he must be seen in the air before the wait for 0 can mean
  // a landing.
  program.stepFrames(1, jump);
  EXPECT_GT(gamePlayer.jumpState, 0);
  ASSERT_TRUE(program.stepUntil(
      [&] {
        // y grows downwards, so the highest point of the jump is the smallest y.
        top = std::min(top, gamePlayer.y);
        return gamePlayer.jumpState == 0;
      },
      120, jump));
  EXPECT_LT(top, ground - 40);  // higher than one tile
  EXPECT_NEAR(gamePlayer.y, ground, 1.0f);
}

TEST_F(PlayerMoves, ADashOutrunsAWalk) {
  const float start = gamePlayer.x;
  program.stepFrames(10, holdFromNow(10, kDikRight));
  const float walked = gamePlayer.x - start;
  // With no walked distance the comparison below would pass for any movement at all.
  ASSERT_GT(walked, 0.0f);

  const float dashStart = gamePlayer.x;
  test::InputScript dash;
  dash.hold(program.framesRun(), 10, kDikRight).hold(program.framesRun(), 10, kDikC);  // held: a release ends it
  program.stepFrames(1, dash);
  EXPECT_TRUE(gamePlayer.moveFlags & kMoveDashing);
  // 1 + 9 frames match the 10 of the walk, so the distances compare directly: after a walk of 40
  // pixels the dash must cover more than 60.
  program.stepFrames(9, dash);
  EXPECT_GT(gamePlayer.x - dashStart, walked * 1.5f);
  EXPECT_NEAR(gamePlayer.y, ground, 1.0f);
}

}  // namespace
