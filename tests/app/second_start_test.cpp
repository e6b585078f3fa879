// A program started again in the same process, as every test that plays a
// game does: before it enters a game of its own it holds nothing of the
// player of the game before.
#include <gtest/gtest.h>

#include <utility>

#include "core/map/map_data.h"
#include "core/map/map_hooks.h"
#include "core/world/contact_tests.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "player/player_damage.h"
#include "tests/support/game_program.h"
#include "tests/support/keys.h"

namespace {

TEST(SecondStart, HoldsNoPlayerOfTheGameBefore) {
  {
    test::GameProgram first;
    ASSERT_TRUE(first.start());
    first.enterNewGame();
    ASSERT_TRUE(first.stepThroughEntry());
    const int from = first.framesRun();
    ASSERT_EQ(first.stepFrames(20, test::InputScript().hold(from, 20, test::kDikRight)), 20);
    ASSERT_NE(gamePlayer.velocityX, 0) << "he walks as the game ends";
    // A game may end in the frames after a crumble or while a recovery is
    // armed.
    crumbleCooldown = 4;
    recoverArmed = 1;
  }
  test::GameProgram second;
  ASSERT_TRUE(second.start());
  ASSERT_EQ(second.stepFrames(10), 10);
  ASSERT_EQ(sceneId, kSceneOpening);
  const MY_STATUS& p = gamePlayer;
  const std::pair<const char*, double> startsAtZero[] = {
      {"x", p.x},
      {"y", p.y},
      {"velocityX", p.velocityX},
      {"velocityY", p.velocityY},
      {"life", p.life},
      {"lifeMax", p.lifeMax},
      {"moveFlags", p.moveFlags},
      {"mainSprite", p.mainSprite},
      {"crumbleCooldown", crumbleCooldown},
      {"recoverArmed", recoverArmed},
  };
  for (const auto& [name, value] : startsAtZero) EXPECT_EQ(value, 0) << name;
  EXPECT_EQ(PlayerObject, nullptr) << "contacts meet a player before any game";
  MapBox box{};
  EXPECT_FALSE(mapHooks.playerMoveBox(box)) << "chips meet a player before any game";
}

}  // namespace
