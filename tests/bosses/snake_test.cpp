// The twin snakes in their stand-in arena: the wake, the lanes of each
// cycle and the column a head re-enters with, the shots' two stages by
// variant, what can be hurt, the defeat, a head that could not be made and a
// room too full to make them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "bosses/snake/snake.h"
#include "bosses/snake/snake_shots.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/arena_fixture.h"
#include "tests/support/boss_arenas.h"
#include "tests/support/object_probe.h"

namespace {

constexpr float kStandingY = test::kSnakeArenaFloorRow * 40 - 34;

class SnakeTest : public bosstest::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    LoadArena(test::SnakeArena());
    snakes = SpawnObject<BOSS_SNAKE_CONTROL>(22.0f, 10.0f);
    ASSERT_TRUE(snakes && snakes->alive);
    PlaceDoors(snakes->doorObjects, test::kSnakeArenaFloorRow - 1, {3, 38});
    CloseDoor(snakes->doorObjects[kSnakeFarDoor]);
    ref = ObjRef::Of(snakes);
  }

  // Wakes them, the player then taken out of their way, and runs on until
  // both heads are armed.
  void WakeAndArm() {
    Step(1);
    PutPlayer(snakes->x - 70, kStandingY);
    Step(1);
    ASSERT_EQ(snakes->fightPhase, kSnakesOpening);
    PutPlayer(snakes->x, -400);
    for (int i = 0; i < 60 && snakes->heads[1].state != kSnakeArmed; ++i) Step(1);
    ASSERT_EQ(snakes->heads[0].state, kSnakeArmed);
    ASSERT_EQ(snakes->heads[1].state, kSnakeArmed);
  }

  BOSS_SNAKE_CONTROL* snakes = nullptr;
  ObjRef ref;
};

int RowOf(float y) { return static_cast<int>(std::floor(y / 40)); }

TEST_F(SnakeTest, WakeWithin80ShutsTheNearDoorAndArmsBothHeads) {
  PutPlayer(snakes->x - 90, kStandingY);
  Step(30);
  EXPECT_EQ(snakes->fightPhase, kSnakesWaiting);
  EXPECT_EQ(snakes->heads[0].state, 0);
  WakeAndArm();
  EXPECT_EQ(doorState(0), 0);
  EXPECT_EQ(doorState(1), 0);
  // Stacked in one column each, rows 5 to 15, the head in row 10.
  for (const BOSS_SNAKE_CORE& head : snakes->heads) {
    std::set<int> rows{RowOf(head.y)};
    for (const BOSS_SNAKE_BODY& body : head.bodies) rows.insert(RowOf(body.y));
    EXPECT_EQ(rows, (std::set<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(RowOf(head.y), 10);
  }
}

TEST_F(SnakeTest, EveryCycleSendsTheHeadsToTwoDifferentLanesAndTheyReenterAsAWholeColumn) {
  WakeAndArm();
  int cycles = 0;
  int reentries = 0;
  std::set<float> lanesSeen;
  uint8_t lastStep = snakes->heads[0].step;
  for (int frame = 0; frame < 6 * 425 && cycles < 6; ++frame) {
    const int32_t c = snakes->counter;
    Step(1);
    if (snakes->fightPhase == kSnakesFighting && c == 280) {
      ++cycles;
      const float a = snakes->heads[0].laneX;
      const float b = snakes->heads[1].laneX;
      EXPECT_NE(a, b);
      for (const float lane : {a, b}) {
        EXPECT_EQ(std::fmod(lane - 60, 280.0f), 0) << lane;
        EXPECT_LE(lane, 1460);
        lanesSeen.insert(lane);
      }
    }
    const BOSS_SNAKE_CORE& head = snakes->heads[0];
    if (lastStep == kSnakeLaneChange && head.step == kSnakeEntering) {
      ++reentries;
      EXPECT_EQ(head.x, head.laneX);
      // Once every slot has run in, the column fills rows 5 to 15 again.
      Step(100);
      std::set<int> rows{RowOf(head.y)};
      for (const BOSS_SNAKE_BODY& body : head.bodies) {
        rows.insert(RowOf(body.y));
        EXPECT_EQ(body.x, head.laneX);
      }
      EXPECT_EQ(rows, (std::set<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    }
    lastStep = snakes->heads[0].step;
  }
  EXPECT_EQ(cycles, 6);
  EXPECT_GE(reentries, 5);
  EXPECT_GT(lanesSeen.size(), 3u);
}

TEST_F(SnakeTest, AHeadCrossesTheSeamTheShortWayRound) {
  WakeAndArm();
  BOSS_SNAKE_CORE& head = snakes->heads[0];
  // From x 60 to the lane at 1460 on a ring of 1680: 280 to the left.
  head.x = 60;
  head.laneX = 1460;
  head.Order(kSnakeLaneChange);
  // The head lives inside the controller, so nothing folds its x onto the
  // ring on the way: it runs below 0 and snaps to the lane at frame 75.
  float lowest = head.x;
  float highest = head.x;
  for (int i = 0; i < 80; ++i) {
    Step(1);
    lowest = std::min(lowest, head.x);
    if (i < 75) highest = std::max(highest, head.x);
  }
  EXPECT_NEAR(lowest, -220, 10);
  EXPECT_EQ(highest, 60) << "never the long way, to the right";
  EXPECT_EQ(head.x, 1460);
}

TEST_F(SnakeTest, GuideAndRealShotByVariant) {
  struct Case {
    int32_t variant;
    int32_t leftDef, rightDef;
    uint32_t leftWord;
    int32_t travel;
  };
  const Case cases[] = {
      {0, 336, 336, 0x8410008, 40},
      {1, 340, 340, 0x8410028, 40},
      {2, 336, 340, 0x8410008, 80},
      {3, 340, 336, 0x8410028, 80},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.variant);
    ClearWorld();
    constexpr float kX = 840, kY = 460;
    FireSnakeShotPair(kX, kY, k.variant);
    std::vector<BOSS_SNAKE_SHOT*> guides = test::FindObjects<BOSS_SNAKE_SHOT>();
    std::vector<BOSS_SNAKE_SHOT2*> shots = test::FindObjects<BOSS_SNAKE_SHOT2>();
    ASSERT_EQ(guides.size(), 2u);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(guides[0]->x, kX - 50);
    EXPECT_EQ(nobra::SpritePool[guides[0]->mainSprite].defIndex, k.leftDef);
    EXPECT_EQ(nobra::SpritePool[guides[1]->mainSprite].defIndex, k.rightDef);
    EXPECT_EQ(nobra::SpritePool[shots[0]->mainSprite].collisionWord, k.leftWord);
    const ObjRef guide = ObjRef::Of(guides[0]);
    const ObjRef shot = ObjRef::Of(shots[0]);
    // The player stands 100 to the left of the left start: the guide passes
    // him harmlessly, the real shot hurts him once it runs.
    int hurtAt = -1, guideEnd = -1, shotShown = -1, shotEnd = -1;
    const int32_t life = gamePlayer.life;
    PutPlayer(kX - 150, kY);
    for (int frame = 1; frame <= 200 && shot; ++frame) {
      Step(1);
      if (hurtAt < 0 && gamePlayer.life < life) hurtAt = frame;
      if (guideEnd < 0 && !guide) guideEnd = frame;
      if (shot && shotShown < 0 && nobra::SpritePool[shots[0]->mainSprite].color.a == 1) shotShown = frame;
      if (!shot) shotEnd = frame;
    }
    EXPECT_EQ(guideEnd, k.travel);
    EXPECT_EQ(shotShown, BOSS_SNAKE_SHOT2::kDelay);
    EXPECT_EQ(shotEnd, BOSS_SNAKE_SHOT2::kDelay + k.travel);
    EXPECT_GT(hurtAt, BOSS_SNAKE_SHOT2::kDelay);
    EXPECT_LE(hurtAt, BOSS_SNAKE_SHOT2::kDelay + 6);
    EXPECT_EQ(gamePlayer.life, life - 30) << "one hit, then he blinks";
  }
}

TEST_F(SnakeTest, OnlyTheHeadLosesLifeAndSegmentCannonsAreBeyondAttacks) {
  WakeAndArm();
  BOSS_SNAKE_CORE& head = snakes->heads[0];
  BOSS_SNAKE_BODY& body = head.bodies[0];
  const int32_t headLife = head.life;
  auto strike = [&](uint32_t sprite) {
    const nobra::Sprite& s = nobra::SpritePool[sprite];
    const PlanePoint at = ScreenToWorld(s.world.m[3][0], s.world.m[3][1]);
    return SpawnObject<enemytest::TestAttack>(kAttackSlash, 100, 5, at.x, at.y, 6);
  };
  struct Target {
    const char* name;
    uint32_t sprite;
    OBJ_STATUS* part;
    bool flashes;
  };
  const Target targets[] = {
      {"a segment", body.mainSprite, &body, true},
      {"a head's cannon", head.cannons[0].hitSprites[0], &head.cannons[0], true},
      {"a segment's cannon", body.cannons[1].hitSprites[0], &body.cannons[1], false},
  };
  for (const Target& t : targets) {
    SCOPED_TRACE(t.name);
    auto* blow = strike(t.sprite);
    ASSERT_NE(blow, nullptr);
    RunContactPass();
    EXPECT_EQ(t.part->hitTimers()->flashFrames > 0, t.flashes);
    EXPECT_EQ(head.life, headLife);
    blow->alive = 0;
    Step(1);
  }
  auto* blow = strike(head.hitSprites[0]);
  ASSERT_NE(blow, nullptr);
  RunContactPass();
  EXPECT_EQ(head.life, headLife - 100);
}

TEST_F(SnakeTest, BothHeadsGoneThe160FramesOfTheirDeathsBringTheDefeat) {
  WakeAndArm();
  Step(100);
  SaveData.byte(kSaveByteSnakeBeaten) = 0;
  for (BOSS_SNAKE_CORE& head : snakes->heads) head.life = 0;
  Step(1);
  for (const BOSS_SNAKE_CORE& head : snakes->heads) EXPECT_EQ(head.state, kSnakeDead);
  // The segments burst one every 4 frames from the head's 60th.
  std::vector<int> segmentEnds;
  int frames = 1;
  while (snakes->fightPhase != kSnakesDefeated && frames < 400) {
    int before = 0;
    for (const BOSS_SNAKE_BODY& b : snakes->heads[0].bodies) before += b.alive;
    Step(1);
    ++frames;
    int after = 0;
    for (const BOSS_SNAKE_BODY& b : snakes->heads[0].bodies) after += b.alive;
    if (after < before) segmentEnds.push_back(frames);
  }
  EXPECT_EQ(frames, 161) << "the controller's defeat frame follows the heads' 160th";
  EXPECT_EQ(segmentEnds.size(), 10u);
  EXPECT_EQ(SaveData.byte(kSaveByteSnakeBeaten), 1);
  EXPECT_EQ(doorState(0), 1);
  EXPECT_EQ(doorState(1), 1);
  const auto segments = test::FindObjects<ITEM_SEGMENT>();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->pickupIndex, 42);
  EXPECT_EQ(segments[0]->x, 22 * 40 + 20);
  EXPECT_EQ(segments[0]->y, 17 * 40 + 20);
  Step(58);
  EXPECT_TRUE(ref);
  Step(1);
  EXPECT_FALSE(ref) << "60 frames of defeat";
}

// A head whose sprites could not be made has its alive flag clear from the
// start: it counts as gone, the other fights on alone, and its fall wins.
TEST_F(SnakeTest, AHeadWithoutItsSpritesCountsAsGoneAndTheOtherFightsOn) {
  snakes->heads[1].alive = 0;
  SaveData.byte(kSaveByteSnakeBeaten) = 0;
  Step(1);
  PutPlayer(snakes->x - 70, kStandingY);
  Step(1);
  PutPlayer(snakes->x, -400);
  for (int i = 0; i < 60 && snakes->heads[0].state != kSnakeArmed; ++i) Step(1);
  ASSERT_EQ(snakes->heads[0].state, kSnakeArmed);
  Step(300);
  EXPECT_EQ(snakes->fightPhase, kSnakesFighting);
  EXPECT_EQ(errorFlag, 0);
  snakes->heads[0].life = 0;
  for (int i = 0; i < 200 && snakes->fightPhase != kSnakesDefeated; ++i) Step(1);
  EXPECT_EQ(snakes->fightPhase, kSnakesDefeated);
  Step(2);
  EXPECT_EQ(SaveData.byte(kSaveByteSnakeBeaten), 1);
  EXPECT_EQ(doorState(1), 1);
  EXPECT_EQ(test::CountObjects<ITEM_SEGMENT>(), 1);
}

// Head 1 falls first: it never moves again, every later variant is 2 or 3,
// and head 2 fights on, changing lanes, until its own fall; the defeat
// comes 160 frames after the second head's life ran out.
TEST_F(SnakeTest, OneHeadFallsWhileTheOtherFightsOnAndOnlyTheSecondFallBringsTheDefeat) {
  WakeAndArm();
  Step(100);
  BOSS_SNAKE_CORE& first = snakes->heads[0];
  BOSS_SNAKE_CORE& second = snakes->heads[1];
  first.life = 0;
  Step(1);
  ASSERT_EQ(first.state, kSnakeDead);
  const float x = first.x, y = first.y;
  int laneChanges = 0, newVariants = 0;
  uint8_t step = second.step;
  for (int frame = 0; frame < 1000; ++frame) {
    second.life = 1200;
    Step(1);
    EXPECT_EQ(first.x, x) << frame;
    EXPECT_EQ(first.y, y) << frame;
    EXPECT_NE(first.step, kSnakeLaneChange) << frame;
    EXPECT_EQ(snakes->fightPhase, kSnakesFighting) << frame;
    if (second.step == kSnakeLaneChange && step != kSnakeLaneChange) ++laneChanges;
    step = second.step;
    if (snakes->counter == 0) {
      ++newVariants;
      EXPECT_GE(second.variant & 0x2, 2) << "a variant of double range with a head gone";
    }
  }
  EXPECT_FALSE(first.alive) << "gone 160 frames after its fall";
  EXPECT_GE(laneChanges, 2);
  EXPECT_GE(newVariants, 2);
  second.life = 0;
  for (int frame = 1; frame <= 160; ++frame) {
    Step(1);
    ASSERT_NE(snakes->fightPhase, kSnakesDefeated) << frame;
  }
  Step(1);
  EXPECT_EQ(snakes->fightPhase, kSnakesDefeated);
  EXPECT_EQ(SaveData.byte(kSaveByteSnakeBeaten), 1);
}

TEST_F(SnakeTest, SnakesThatCouldNotBeMadeNeverCountAsBeaten) {
  // Too few sprites free for a whole head: whatever is made, no defeat is
  // reported and the doors stay as they were.
  for (const int freeSprites : {0, 1, 6, 40, 60, 100}) {
    SCOPED_TRACE(freeSprites);
    ClearWorld();
    errorFlag = 0;
    SaveData.byte(kSaveByteSnakeBeaten) = 0;
    std::array<ObjRef, 4> doorFields;
    PlaceDoors(doorFields, test::kSnakeArenaFloorRow - 1, {3, 38});
    CloseDoor(doorFields[kSnakeFarDoor]);
    std::vector<int32_t> held;
    for (int32_t i = nobra::AllocSprite(); i != 0; i = nobra::AllocSprite()) {
      nobra::InitSpriteAt(i, 300, 0, 0);
      held.push_back(i);
    }
    for (int n = 0; n < freeSprites && !held.empty(); ++n) {
      nobra::FreeSprite(held.back());
      held.pop_back();
    }
    auto* made = SpawnObject<BOSS_SNAKE_CONTROL>(22.0f, 10.0f);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->alive);
    made->doorObjects = doorFields;
    Step(5);
    EXPECT_EQ(SaveData.byte(kSaveByteSnakeBeaten), 0);
    EXPECT_EQ(doorState(1), 0);
    EXPECT_EQ(test::CountObjects<ITEM_SEGMENT>(), 0);
    for (const int32_t i : held) nobra::FreeSprite(i);
  }
  errorFlag = 0;
}

}  // namespace
