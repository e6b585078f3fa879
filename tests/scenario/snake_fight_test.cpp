// The twin snakes fought through the whole program in a stand-in arena of
// room 404, controller and doors placed as the room places them: the player
// walks up and wakes them at 80 pixels, the near door shuts, a cycle sends
// the heads into two lanes, and with both heads' life at 1 a blow on each
// ends them; 160 frames later the defeat opens both doors, writes flag 65
// and leaves segment 42 at (22, 17), and the controller goes 60 frames on.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/snake/snake.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/scenario/boss_arena_room.h"
#include "tests/support/boss_arenas.h"
#include "tests/support/game_program.h"
#include "tests/support/keys.h"
#include "tests/support/object_probe.h"

namespace {

TEST(SnakeFight, WokenAt80TheyTakeTwoLanesAndFallOpeningBothDoors) {
  test::GameProgram program;
  ASSERT_TRUE(test::EnterArena(program, 404, test::SnakeArena(), 10, test::kSnakeArenaFloorRow - 1));
  SaveData.byte(kSaveByteSnakeBeaten) = 0;
  auto* snakes = SpawnObject<BOSS_SNAKE_CONTROL>(22.0f, 10.0f);
  ASSERT_TRUE(snakes && snakes->alive);
  const ObjRef control = ObjRef::Of(snakes);
  const auto [nearDoor, farDoor] = test::PlaceBossDoors(*snakes, 3, 38, test::kSnakeArenaFloorRow - 1);

  float wokenAt = 0;
  ASSERT_TRUE(test::WalkRightUntil(
      program, [&] { return snakes->fightPhase != kSnakesWaiting; }, wokenAt));
  EXPECT_LT(std::fabs(wokenAt - snakes->x), 80);
  EXPECT_GT(std::fabs(wokenAt - snakes->x), 70);

  // The first lanes, 280 frames into the fight's cycle.
  ASSERT_TRUE(program.stepUntil(
      [&] {
        gamePlayer.life = gamePlayer.lifeMax;
        return snakes->heads[0].step == kSnakeLaneChange;
      },
      600));
  EXPECT_EQ(test::DoorState(nearDoor), 0);
  EXPECT_EQ(test::DoorState(farDoor), 0);
  EXPECT_NE(snakes->heads[0].laneX, snakes->heads[1].laneX);
  EXPECT_EQ(snakes->heads[1].step, kSnakeLaneChange);

  SaveData.byte(kSaveByteSnakeBeaten) = 0;
  for (BOSS_SNAKE_CORE& head : snakes->heads) head.life = 1;
  ASSERT_TRUE(program.stepUntil(
      [&] {
        gamePlayer.life = gamePlayer.lifeMax;
        for (BOSS_SNAKE_CORE& head : snakes->heads)
          if (head.state == kSnakeArmed && head.hitCooldown == 0) test::StrikeAtSprite(head.hitSprites[0], 100);
        return snakes->heads[0].state == kSnakeDead && snakes->heads[1].state == kSnakeDead;
      },
      30));
  int frames = 0;
  while (SaveData.byte(kSaveByteSnakeBeaten) == 0 && frames < 300) {
    gamePlayer.life = gamePlayer.lifeMax;
    ASSERT_TRUE(program.stepFrame());
    ++frames;
  }
  EXPECT_GE(frames, 159);
  EXPECT_LE(frames, 161);
  EXPECT_EQ(test::DoorState(nearDoor), 1);
  EXPECT_EQ(test::DoorState(farDoor), 1);
  const auto segments = test::FindObjects<ITEM_SEGMENT>();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->pickupIndex, 42);
  EXPECT_FLOAT_EQ(segments[0]->x, 22 * 40 + 20);
  EXPECT_FLOAT_EQ(segments[0]->y, 17 * 40 + 20);
  ASSERT_TRUE(program.stepUntil([&] { return !control; }, 61));
}

}  // namespace
