// The eater and the flower fought through the whole program in stand-in
// arenas of rooms 405 and 402, boss and doors placed as the rooms place
// them: the player walks up and wakes each, a whole cycle of its attacks
// runs against him (his life kept full: this is about the boss), and blows
// placed on it bring it down, opening both doors and writing its flag.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "bosses/eater/eater.h"
#include "bosses/flower/flower.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "engine/sprite.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/scenario/boss_arena_room.h"
#include "tests/support/boss_arenas.h"
#include "tests/support/game_program.h"
#include "tests/support/keys.h"
#include "tests/support/object_probe.h"

namespace {

bool AnyBlockOpen() {
  for (int32_t i = 0; i < gameMap.frontCount; ++i)
    if (gameMap.frontChips[i].flags & CHIP_OPENED) return true;
  return false;
}

TEST(EaterFight, WakesAt80FansTacklesEatsBlocksAndFallsOpeningBothDoors) {
  test::GameProgram program;
  ASSERT_TRUE(test::EnterArena(program, 405, test::EaterArena(), 8, test::kEaterArenaFloorRow - 1));
  SaveData.byte(kSaveByteEaterBeaten) = 0;
  auto* eater = SpawnObject<BOSS_EATER>(20.0f, 2.0f);
  ASSERT_TRUE(eater && eater->alive);
  const ObjRef boss = ObjRef::Of(eater);
  const auto [entry, exit] = test::PlaceBossDoors(*eater, 2, 27, test::kEaterArenaFloorRow - 1);

  float wokenAt = 0;
  ASSERT_TRUE(test::WalkRightUntil(
      program, [&] { return eater->fightPhase != kEaterWaiting; }, wokenAt));
  EXPECT_LT(std::fabs(wokenAt - eater->x), 80);
  EXPECT_GT(std::fabs(wokenAt - eater->x), 70) << "not before he came within 80";

  // One whole cycle from the wake: fans, tackle, fans again.
  std::set<uint64_t> launchers;
  std::vector<int32_t> fanCounters;
  float tackleStart = 0, tackleBottom = 0;
  bool ateABlock = false;
  std::set<uint8_t> phases;
  int frames = 0;
  while (!(phases.count(kEaterTackle) && eater->fightPhase == kEaterFans) && frames < 1000) {
    gamePlayer.life = gamePlayer.lifeMax;
    const uint8_t phase = eater->fightPhase;
    const int32_t c = eater->counter;
    if (phase == kEaterTackle && c == 0) tackleStart = eater->y;
    ASSERT_TRUE(program.stepFrame());
    ++frames;
    phases.insert(phase);
    if (test::CountNew<BOSS_EATER_SHOT>(launchers) > 0) fanCounters.push_back(c);
    if (phase == kEaterTackle && c == 119) tackleBottom = eater->y;
    ateABlock |= AnyBlockOpen();
  }
  EXPECT_EQ(test::DoorState(entry), 0);
  EXPECT_EQ(test::DoorState(exit), 0);
  EXPECT_EQ(fanCounters, (std::vector<int32_t>{0, 90, 180, 270}));
  EXPECT_NEAR(tackleBottom - tackleStart, 448, 2);
  EXPECT_TRUE(ateABlock);

  // Worn down and struck once more: three seconds of bursts, then both
  // doors open and flag 66 is written.
  eater->life = 50;
  ASSERT_TRUE(program.stepUntil(
      [&] {
        gamePlayer.life = gamePlayer.lifeMax;
        if (eater->hitCooldown == 0) test::StrikeAtSprite(eater->mainSprite, 100);
        return eater->fightPhase == kEaterDying;
      },
      60));
  EXPECT_EQ(SaveData.byte(kSaveByteEaterBeaten), 0);
  ASSERT_TRUE(program.stepUntil([&] { return !boss; }, 200));
  EXPECT_EQ(SaveData.byte(kSaveByteEaterBeaten), 1);
  EXPECT_EQ(test::DoorState(entry), 1);
  EXPECT_EQ(test::DoorState(exit), 1);
  EXPECT_EQ(test::CountObjects<BOSS_EATER_SHOT>() + test::CountObjects<BOSS_EATER_TACKLE>(), 0);
}

// In room 405's own map, with the boss and doors its set-up makes: the
// fans eat the floor's breakable chips, and the floor still bears the
// player from one end of the arena to the other.
TEST(EaterFight, InItsOwnRoomTheFloorItEatsStillBearsThePlayer) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(405, 12, 14);
  ASSERT_TRUE(program.stepThroughEntry());
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
  const float standing = gamePlayer.y;
  const std::vector<BOSS_EATER*> eaters = test::FindObjects<BOSS_EATER>();
  ASSERT_EQ(eaters.size(), 1u);
  BOSS_EATER* eater = eaters[0];
  float wokenAt = 0;
  ASSERT_TRUE(test::WalkRightUntil(
      program, [&] { return eater->fightPhase != kEaterWaiting; }, wokenAt));

  // Two whole cycles of fans and tackles, the player kept on his feet.
  bool ateABlock = false;
  int tackles = 0;
  for (int frame = 0; frame < 2 * (271 + 211) && tackles < 2; ++frame) {
    gamePlayer.life = gamePlayer.lifeMax;
    const bool tackling = eater->fightPhase == kEaterTackle;
    ASSERT_TRUE(program.stepFrame());
    tackles += !tackling && eater->fightPhase == kEaterTackle;
    ateABlock |= AnyBlockOpen();
    ASSERT_LE(gamePlayer.y, standing + 1) << "he fell through the floor in frame " << frame;
  }
  EXPECT_TRUE(ateABlock);
  // From one end of the arena to the other along the floor it has eaten.
  const int columns = gameMap.columns;
  for (const int key : {test::kDikLeft, test::kDikRight}) {
    test::InputScript walk;
    walk.hold(program.framesRun(), 12 * columns, key);
    for (int frame = 0; frame < 12 * columns; ++frame) {
      gamePlayer.life = gamePlayer.lifeMax;
      ASSERT_EQ(program.stepFrames(1, walk), 1);
      ASSERT_LE(gamePlayer.y, standing + 1) << "the floor gave way under him at x " << gamePlayer.x;
    }
  }
}

TEST(FlowerFight, ThreeBitsBrokenBringTheShotRingAndItFallsOpeningBothDoors) {
  test::GameProgram program;
  ASSERT_TRUE(test::EnterArena(program, 402, test::FlowerArena(), 10, test::kFlowerArenaFloorRow - 1));
  SaveData.byte(kSaveByteFlowerBeaten) = 0;
  auto* flower = SpawnObject<BOSS_FLOWER>(23.0f, 6.0f);
  ASSERT_TRUE(flower && flower->alive);
  const ObjRef boss = ObjRef::Of(flower);
  const auto [entry, exit] = test::PlaceBossDoors(*flower, 3, 28, test::kFlowerArenaFloorRow - 1);

  float wokenAt = 0;
  ASSERT_TRUE(test::WalkRightUntil(
      program, [&] { return flower->fightPhase != kFlowerDormant; }, wokenAt));

  // Through the first rush the player's blows break three of the four bits.
  std::vector<uint8_t> phases{flower->fightPhase};
  std::vector<int32_t> bladeCounters;
  auto step = [&] {
    gamePlayer.life = gamePlayer.lifeMax;
    const int32_t c = flower->counter;
    const uint8_t phase = flower->fightPhase;
    if (!program.stepFrame()) return false;
    if (flower->fightPhase != phases.back()) phases.push_back(flower->fightPhase);
    if (phase == kFlowerRushForward && nobra::SpritePool[flower->petals[0].mainSprite].collisionWord == kWordPetalBlade)
      bladeCounters.push_back(c);
    return true;
  };
  while (flower->fightPhase != kFlowerRushBackward) ASSERT_TRUE(step());
  for (int i = 0; i < 120; ++i) {
    for (int j = 0; j < 3; ++j) {
      const BOSS_FLOWER_BIT& bit = flower->bits[static_cast<size_t>(j)];
      if (bit.state == kBitAlive && bit.hitCooldown == 0) test::StrikeAtSprite(bit.mainSprite, 150);
    }
    ASSERT_TRUE(step());
  }
  for (int j = 0; j < 3; ++j) EXPECT_EQ(flower->bits[static_cast<size_t>(j)].state, kBitDestroyed) << j;
  EXPECT_EQ(flower->bits[3].state, kBitAlive);
  while (flower->fightPhase != kFlowerRushForward) ASSERT_TRUE(step());
  EXPECT_EQ(phases, (std::vector<uint8_t>{kFlowerAwakening, kFlowerRushForward, kFlowerRushBackward, kFlowerShotRing,
                                          kFlowerRushForward}));
  ASSERT_FALSE(bladeCounters.empty());
  EXPECT_EQ(bladeCounters.front(), 30);
  EXPECT_EQ(bladeCounters.back(), 149);
  for (const BOSS_FLOWER_BIT& bit : flower->bits) EXPECT_EQ(bit.state, kBitAlive) << "revived by the ring";
  EXPECT_EQ(test::DoorState(entry), 0);

  flower->life = 50;
  ASSERT_TRUE(program.stepUntil(
      [&] {
        gamePlayer.life = gamePlayer.lifeMax;
        if (flower->hitCooldown == 0) test::StrikeAtSprite(flower->hitSprites[0], 100);
        return flower->fightPhase == kFlowerDying;
      },
      60));
  ASSERT_TRUE(program.stepUntil([&] { return !boss; }, 200));
  EXPECT_EQ(SaveData.byte(kSaveByteFlowerBeaten), 1);
  EXPECT_EQ(test::DoorState(entry), 1);
  EXPECT_EQ(test::DoorState(exit), 1);
}

}  // namespace
