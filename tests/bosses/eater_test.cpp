// The eater in its stand-in arena: asleep and untouchable until the player
// is within 80 pixels, its fans and its tackle at their frames, its shots
// eating breakable blocks, the cooldown a blow gives it, and its death.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "bosses/eater/eater.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/screen_fade.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "objects/obj_door.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/arena_fixture.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/support/boss_arenas.h"
#include "tests/support/map_fixture.h"

namespace {

using bosstest::CountNew;

constexpr float kFloorY = test::kEaterArenaFloorRow * 40;
constexpr float kStandingY = kFloorY - 34;

class EaterTest : public bosstest::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    LoadArena(test::EaterArena());
    eater = SpawnObject<BOSS_EATER>(20.0f, 2.0f);
    ASSERT_TRUE(eater && eater->alive);
    // The entry open, the exit shut, as the room makes them.
    PlaceDoors(eater->doorObjects, test::kEaterArenaFloorRow - 1, {2, 27});
    CloseDoor(eater->doorObjects[kEaterExitDoor]);
    ref = ObjRef::Of(eater);
  }

  // Wakes it and runs its wake until its first fan.
  void WakeAndWaitForTheFans() {
    PutPlayer(eater->x + 60, kStandingY);
    Step(1);
    PutPlayer(eater->x + 600, kStandingY);
    Step(81);
    ASSERT_EQ(eater->fightPhase, kEaterFans);
    ASSERT_EQ(eater->counter, 0);
  }

  BOSS_EATER* eater = nullptr;
  ObjRef ref;
};

TEST_F(EaterTest, SleepsBlackAndUntouchableUntilThePlayerComesWithin80) {
  // Far off, a strong blow lands on it and it does not care.
  PutPlayer(eater->x + 90, kStandingY);
  SpawnObject<enemytest::TestAttack>(kAttackSlash, 500, 5, eater->x, eater->y, 40);
  Step(20);
  EXPECT_EQ(eater->fightPhase, kEaterWaiting);
  EXPECT_EQ(eater->life, 3000);
  EXPECT_EQ(nobra::SpritePool[eater->mainSprite].color.r, 0) << "a black shape";
  EXPECT_EQ(doorState(0), 1);

  // The wake measures the way round the ring: the player stands across its
  // seam, 70 pixels away.
  PutPlayer(eater->x - 70 + static_cast<float>(RingCircumference()), kStandingY);
  Step(1);
  EXPECT_EQ(eater->fightPhase, kEaterWaking);
  Step(1);
  EXPECT_EQ(doorState(0), 0) << "the entry shuts as it wakes";
  EXPECT_EQ(doorState(1), 0);
  // Still untouchable while it wakes, even pressed against the player.
  const int32_t playerLife = gamePlayer.life;
  PutPlayer(eater->x, eater->y);
  Step(80);
  EXPECT_EQ(eater->life, 3000);
  EXPECT_EQ(gamePlayer.life, playerLife);
  EXPECT_EQ(eater->state, kEaterGlowing);
  EXPECT_EQ(eater->fightPhase, kEaterFans);
}

TEST_F(EaterTest, FansOfNineAtCounters0_90_180_270ThenTheTackle) {
  WakeAndWaitForTheFans();
  std::set<uint64_t> launchers, shots;
  std::vector<int32_t> fanCounters;
  std::vector<int> fanSizes, shotCounters;
  while (eater->fightPhase == kEaterFans) {
    const int32_t c = eater->counter;
    Step(1);
    if (const int n = CountNew<BOSS_EATER_SHOT>(launchers)) {
      fanCounters.push_back(c);
      fanSizes.push_back(n);
    }
    if (CountNew<BOSS_EATER_SHOT2>(shots) > 0) shotCounters.push_back(c);
  }
  EXPECT_EQ(fanCounters, (std::vector<int32_t>{0, 90, 180, 270}));
  EXPECT_EQ(fanSizes, (std::vector<int>{9, 9, 9, 9}));
  // Each launcher flies off as a shot 70 frames after its fan.
  EXPECT_EQ(shotCounters, (std::vector<int>{70, 160, 250}));
  EXPECT_EQ(eater->fightPhase, kEaterTackle);
  EXPECT_EQ(test::CountObjects<BOSS_EATER_SHOT>(), 9) << "the last fan's launchers finish";
  Step(70);
  EXPECT_EQ(test::CountObjects<BOSS_EATER_SHOT>(), 0);
}

TEST_F(EaterTest, TheTackleRisesThenPlungesNearly450PixelsAndGlidesHome) {
  WakeAndWaitForTheFans();
  eater->fightPhase = kEaterTackle;
  eater->counter = 0;
  eater->xSpeed = 0;
  const float startY = eater->y;
  float highest = startY;
  float atTop = 0;
  std::set<uint64_t> boxes;
  int boxesMade = 0;
  int boxesAtEnd = -1;
  while (eater->fightPhase == kEaterTackle) {
    const int32_t c = eater->counter;
    Step(1);
    highest = std::min(highest, eater->y);
    boxesMade += CountNew<BOSS_EATER_TACKLE>(boxes);
    if (c == 119) {
      atTop = eater->y;
      boxesAtEnd = test::CountObjects<BOSS_EATER_TACKLE>();
    }
    if (c == 121) {
      EXPECT_EQ(test::CountObjects<BOSS_EATER_TACKLE>(), 0) << "boxes live 60 frames";
    }
  }
  EXPECT_NEAR(startY - highest, 23, 1) << "a short rise first";
  EXPECT_NEAR(atTop - startY, 448, 2);
  EXPECT_EQ(boxesMade, 10);
  EXPECT_EQ(boxesAtEnd, 10);
  EXPECT_NEAR(eater->y, 100, 0.01) << "home again";
  EXPECT_EQ(eater->fightPhase, kEaterFans);
}

TEST_F(EaterTest, ShotsEatBreakableBlocksAndPopAtOtherWalls) {
  struct Case {
    const char* name;
    float worldY;
    float turn;  // added to the ring angle: 0 outward, pi inward
    int32_t eatenColumn, eatenRow;
  };
  const Case cases[] = {
      {"down through the floor's block", 400, 0, 20, test::kEaterArenaFloorRow},
      {"up through a block of row 10", 540, kPi, 5, test::kEaterArenaBlockRow},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LoadArena(test::EaterArena());
    const float x = static_cast<float>(k.eatenColumn) * 40 + 20;
    const RingPoint at = ProjectToRing(x, k.worldY);
    auto* shot = SpawnObject<BOSS_EATER_SHOT2>(at.screenX, at.screenY, at.angle + k.turn);
    ASSERT_TRUE(shot && shot->alive);
    const ObjRef s = ObjRef::Of(shot);
    // The chips' own update, which bursts a struck block, is not run here:
    // the block keeps the mark of the strike.
    const MAP_CHIP* block = maptest::FrontChipAt(gameMap, k.eatenColumn, k.eatenRow);
    ASSERT_NE(block, nullptr);
    bool eatenWhileFlying = false;
    for (int i = 0; i < 200 && s; ++i) {
      Step(1);
      if (s && block->timer == 0xFFFF) eatenWhileFlying = true;
    }
    EXPECT_TRUE(eatenWhileFlying);
    EXPECT_FALSE(s) << "it pops at the wall beyond";
  }
}

TEST_F(EaterTest, AShotLeavingTheMapsRowsPopsInsteadOfFlyingOn) {
  // Straight inward from above the ceiling, toward the ring's centre.
  const RingPoint at = ProjectToRing(400, -50);
  auto* shot = SpawnObject<BOSS_EATER_SHOT2>(at.screenX, at.screenY, at.angle + kPi);
  ASSERT_TRUE(shot && shot->alive);
  const ObjRef s = ObjRef::Of(shot);
  Step(30);
  EXPECT_FALSE(s);
}

TEST_F(EaterTest, ABlowHoldsEverythingOffForItsRehitIntervalOfContactPasses) {
  WakeAndWaitForTheFans();
  constexpr int32_t kRehit = 6;
  auto* blow = SpawnObject<enemytest::TestAttack>(kAttackSlash, 100, kRehit, eater->x, eater->y, 30);
  Step(1);
  EXPECT_EQ(eater->life, 2900);
  blow->alive = 0;
  // The player pressed against it (it slides) all the while.
  const int32_t playerLife = gamePlayer.life;
  for (int i = 0; i < kRehit; ++i) {
    PutPlayer(eater->x, eater->y);
    Step(1);
  }
  EXPECT_EQ(gamePlayer.life, playerLife);
  PutPlayer(eater->x, eater->y);
  Step(1);
  EXPECT_EQ(gamePlayer.life, playerLife - 30);
}

TEST_F(EaterTest, ItsDeathEndsItsRidersOpensBothDoorsAndSetsFlag66) {
  WakeAndWaitForTheFans();
  Step(1);
  ASSERT_EQ(test::CountObjects<BOSS_EATER_SHOT>(), 9);
  // A shot already flying goes on after the boss has gone.
  const RingPoint at = ProjectToRing(500, 300);
  const ObjRef flying = ObjRef::Of(SpawnObject<BOSS_EATER_SHOT2>(at.screenX, at.screenY, at.angle + kPi / 2));
  auto* box = SpawnObject<BOSS_EATER_TACKLE>(0.0f, 0.0f, eater);
  ASSERT_TRUE(box && flying);
  SaveData.byte(kSaveByteEaterBeaten) = 0;
  eater->life = 0;
  Step(1);
  EXPECT_EQ(eater->fightPhase, kEaterDying);
  EXPECT_EQ(eater->state, kEaterEnding);
  Step(1);
  EXPECT_EQ(test::CountObjects<BOSS_EATER_SHOT>(), 0);
  EXPECT_EQ(test::CountObjects<BOSS_EATER_TACKLE>(), 0);
  EXPECT_TRUE(flying);
  Step(117);
  EXPECT_EQ(SaveData.byte(kSaveByteEaterBeaten), 0);
  EXPECT_EQ(doorState(0), 0);
  Step(1);
  EXPECT_EQ(SaveData.byte(kSaveByteEaterBeaten), 1);
  EXPECT_EQ(doorState(0), 1);
  EXPECT_EQ(doorState(1), 1);
  EXPECT_EQ(SCREEN_FADE.fadeFrom, 0x80FFFFFFu);
  Step(59);
  EXPECT_TRUE(ref);
  Step(1);
  EXPECT_FALSE(ref) << "gone at dying frame 180";
}

}  // namespace
