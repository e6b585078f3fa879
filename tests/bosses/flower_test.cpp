// The flower in its stand-in arena: its phases and what decides between the
// volley and the shot ring, its petals' harmful window, the touch of its
// core, its bouncing shots and its death.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bosses/flower/flower.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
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

// The floor's upper edge. World y grows downward, so a standing player's position is 34 less than
// this.
constexpr float kFloorY = test::kFlowerArenaFloorRow * 40;
constexpr float kStandingY = kFloorY - 34;

class FlowerTest : public bosstest::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    Begin();
  }

  // A fresh arena with the boss and its doors.
  void Begin() {
    // SetUp calls this, and some tests call it again in mid-test, so it clears the old world
    // before loading the arena. The flower is spawned before the doors because their places are
    // written into its doorObjects.
    ClearWorld();
    LoadArena(test::FlowerArena());
    flower = SpawnObject<BOSS_FLOWER>(23.0f, 6.0f);
    ASSERT_TRUE(flower && flower->alive);
    PlaceDoors(flower->doorObjects, test::kFlowerArenaFloorRow - 1, {3, 28});
    // The exit is shut from the start while the entry stays open, so the tests can see the entry
    // close when the flower awakes.
    CloseDoor(flower->doorObjects[kFlowerExitDoor]);
    // The reference turns false once the flower is removed, which the plain pointer cannot show.
    // It is taken again here for each new flower.
    ref = ObjRef::Of(flower);
  }

  // Wakes it with the player below it, then takes him far off.
  void Awaken() {
    // At 50 pixels he is near enough to wake it within one step. At 500 he is out of the way while
    // the phases run.
    PutPlayer(flower->x + 50, kStandingY);
    Step(1);
    ASSERT_EQ(flower->fightPhase, kFlowerAwakening);
    PutPlayer(flower->x + 500, kStandingY);
  }

  void StepUntilPhase(uint8_t phase, int limit = 600) {
    // The limit bounds the wait, so callers that pass 182 also check that the phase comes within
    // that many steps.
    for (int i = 0; i < limit && flower->fightPhase != phase; ++i) Step(1);
    ASSERT_EQ(flower->fightPhase, phase);
  }

  BOSS_FLOWER* flower = nullptr;
  ObjRef ref;
};

TEST_F(FlowerTest, AwakensItsPetalsBitsAndShotsThenRushesTwice) {
  Step(30);
  EXPECT_EQ(flower->fightPhase, kFlowerDormant);
  EXPECT_EQ(flower->state, kFlowerDark);
  Awaken();
  EXPECT_EQ(doorState(0), 1);
  std::set<uint64_t> shots;
  std::vector<int> volleys;
  int frames = 0;
  while (flower->fightPhase == kFlowerAwakening && frames < 400) {
    Step(1);
    ++frames;
    // Only steps that made new shots are recorded, so the vector keeps the size of each burst and
    // its length is the number of bursts. A single entry of 24 is 8 + 4 * 4, all in one step.
    if (const int n = CountNew<BOSS_FLOWER_SHOT>(shots)) volleys.push_back(n);
  }
  EXPECT_EQ(frames, 161);
  EXPECT_EQ(doorState(0), 0) << "the entry shut as it awoke";
  // Eight from the core at its counter 120 and, in the same frame, four
  // from each bit at the 40th frame of its awakening.
  EXPECT_EQ(volleys, (std::vector<int>{24}));
  for (const BOSS_FLOWER_BIT& bit : flower->bits) {
    EXPECT_EQ(bit.state, kBitAlive);
    EXPECT_EQ(bit.mode, kBitIdle);
  }
  EXPECT_NE(flower->state, kFlowerDark);
  EXPECT_EQ(flower->fightPhase, kFlowerRushForward);
  StepUntilPhase(kFlowerRushBackward, 182);
  StepUntilPhase(kFlowerVolley, 182);
}

TEST_F(FlowerTest, ThreeDestroyedBitsBringTheShotRingThatRevivesThem) {
  struct Case {
    int destroyed;
    uint8_t next;
  };
  // Two destroyed bits still lead to the volley; three or four lead to the shot ring.
  for (const Case k : {Case{2, kFlowerVolley}, Case{3, kFlowerShotRing}, Case{4, kFlowerShotRing}}) {
    SCOPED_TRACE(k.destroyed);
    Begin();
    Awaken();
    StepUntilPhase(kFlowerRushBackward);
    // The bits are destroyed during the backward rush because the choice of the next phase follows
    // it.
    for (int j = 0; j < k.destroyed; ++j) flower->bits[static_cast<size_t>(j)].life = 0;
    StepUntilPhase(k.next, 182);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(flower->bits[static_cast<size_t>(j)].state, j < k.destroyed ? 1 : 0);
    if (k.next == kFlowerVolley) {
      // Only the surviving bits fire; every bit goes back to idle.
      Step(60);
      std::set<uint64_t> seen;
      // This first call marks the shots already in flight, and its result is dropped. The count
      // after the next step then holds that step's shots alone: with two bits destroyed, 4 - 2 =
      // 2.
      CountNew<BOSS_FLOWER_SHOT>(seen);
      Step(1);
      EXPECT_EQ(CountNew<BOSS_FLOWER_SHOT>(seen), 4 - k.destroyed);
      for (const BOSS_FLOWER_BIT& bit : flower->bits) EXPECT_EQ(bit.mode, kBitIdle);
    }
  }
  // The last case runs on: at counter 120 the destroyed bits revive, and
  // the survivor fires one ordinary shot.
  ASSERT_EQ(flower->fightPhase, kFlowerShotRing);
  // A new fight is begun with three bits destroyed, so that one survivor is left to fire beside
  // the ring.
  Begin();
  Awaken();
  StepUntilPhase(kFlowerRushBackward);
  for (int j = 0; j < 3; ++j) flower->bits[static_cast<size_t>(j)].life = 0;
  StepUntilPhase(kFlowerShotRing, 182);
  // These steps bring the phase to counter 120, and the step after them fires: eight shots in the
  // ring and one from the survivor make nine.
  Step(120);
  std::set<uint64_t> seen;
  CountNew<BOSS_FLOWER_SHOT>(seen);
  Step(1);
  const int fresh = CountNew<BOSS_FLOWER_SHOT>(seen);
  EXPECT_EQ(fresh, 9) << "a destructible ring of eight and the survivor's shot";
  for (int j = 0; j < 3; ++j) EXPECT_EQ(flower->bits[static_cast<size_t>(j)].mode, kBitReviving);
  // After 41 more steps the revived bits are alive again with a full 300 life, the same as the one
  // that was never destroyed.
  Step(41);
  for (const BOSS_FLOWER_BIT& bit : flower->bits) {
    EXPECT_EQ(bit.state, kBitAlive);
    EXPECT_EQ(bit.life, 300);
  }
}

TEST_F(FlowerTest, PetalsCutOnlyFromRushCounter30To149) {
  Awaken();
  StepUntilPhase(kFlowerRushForward);
  std::vector<int32_t> harmful;
  while (flower->fightPhase == kFlowerRushForward) {
    // The counter is read before the step, so the list holds the value each harmful step started
    // from.
    const int32_t c = flower->counter;
    Step(1);
    if (nobra::SpritePool[flower->petals[0].mainSprite].collisionWord == kWordPetalBlade) harmful.push_back(c);
  }
  ASSERT_FALSE(harmful.empty());
  EXPECT_EQ(harmful.front(), 30);
  EXPECT_EQ(harmful.back(), 149);
  // Counters 30 to 149 are 120 values, so the size together with the first and last entry shows
  // that the window has no gap.
  EXPECT_EQ(harmful.size(), 120u);

  // A petal in its window costs the player 20: he is put where it is,
  // after it moved, for the frame's contact pass.
  StepUntilPhase(kFlowerRushForward);
  Step(60);
  const int32_t life = gamePlayer.life;
  const nobra::Sprite& petal = nobra::SpritePool[flower->petals[4].mainSprite];
  // The sprite's matrix holds a place on the screen, while the player is placed in the unrolled
  // world, so the point has to be converted back first.
  const PlanePoint there = ScreenToWorld(petal.world.m[3][0], petal.world.m[3][1]);
  PutPlayer(there.x, there.y);
  // The contact pass is run alone because a full step would move the petal away from him first.
  RunContactPass();
  EXPECT_EQ(gamePlayer.life, life - 20);
}

TEST_F(FlowerTest, TouchingTheCoreKnocksThePlayerBackForNothing) {
  Awaken();
  StepUntilPhase(kFlowerVolley);
  const int32_t life = gamePlayer.life;
  // With his speed at zero, the sign checked below can come only from the push. He stands 5 pixels
  // left of the core, so it has to be negative.
  gamePlayer.velocityX = 0;
  PutPlayer(flower->x - 5, flower->y);
  Step(1);
  EXPECT_EQ(gamePlayer.life, life);
  EXPECT_LT(gamePlayer.velocityX, 0) << "pushed away to the left";
}

TEST_F(FlowerTest, AShotBouncesByReversingItsRadialMotion) {
  struct Case {
    const char* name;
    float worldY;
    float turn;  // from straight outward
  };
  // The floor lies outward on the ring and the ceiling inward, so a turn near 0 heads for the
  // floor and one near pi for the ceiling. The third shot starts above row 0 and flies straight
  // inward.
  const Case cases[] = {
      {"into the floor, slanted", 380, 0.6f},
      {"into the ceiling, slanted", 120, kPi - 0.6f},
      {"out of the rows where the ceiling is missing", -60, kPi},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.worldY < 0) {
      // No ceiling over the left half.
      std::vector<std::string> rows;
      // Row 0 is solid from column 15 on, that is from x 600. The shot at x 300 is in column 7 and
      // has open rows above it.
      for (int r = 0; r < 14; ++r) {
        std::string row(30, r >= test::kFlowerArenaFloorRow ? '#' : '.');
        if (r == 0)
          for (int c = 15; c < 30; ++c) row[static_cast<size_t>(c)] = '#';
        rows.push_back(row);
      }
      LoadArena(rows);
    } else {
      LoadArena(test::FlowerArena());
    }
    const float x = 300;
    const RingPoint at = ProjectToRing(x, k.worldY);
    auto* shot = SpawnObject<BOSS_FLOWER_SHOT>(at.screenX, at.screenY, at.angle + k.turn, 0);
    ASSERT_TRUE(shot && shot->alive);
    // Radial and sideways parts of its heading in the ring plane, measured
    // against the ring angle where it is.
    auto parts = [](const BOSS_FLOWER_SHOT& s) {
      // An x along the ring divided by the radius is the angle there. The cosine of the heading
      // minus that angle is the outward part and the sine the sideways part: a turn of 0.6 starts
      // at about 0.83 and 0.56, and a bounce should give about -0.83 and 0.56.
      const float theta = s.x / RingRadius();
      return std::pair<float, float>{std::cos(s.angle - theta), std::sin(s.angle - theta)};
    };
    Step(1);
    float before = shot->angle;
    auto [radial, side] = parts(*shot);
    int bounces = 0;
    for (int i = 0; i < 200 && bounces == 0; ++i) {
      // Heading and parts are taken again before each step, because the ring angle changes as the
      // shot moves. A changed heading marks the bounce, and the tolerance of 0.05 covers the
      // movement within that one step.
      before = shot->angle;
      std::tie(radial, side) = parts(*shot);
      Step(1);
      if (shot->angle != before) ++bounces;
    }
    ASSERT_EQ(bounces, 1);
    const auto [radialAfter, sideAfter] = parts(*shot);
    EXPECT_NEAR(radialAfter, -radial, 0.05f);
    EXPECT_NEAR(sideAfter, side, 0.05f);
    EXPECT_TRUE(shot->alive);
    EXPECT_FALSE(OutsideMapRows(shot->y));
    ClearWorld();
  }
}

TEST_F(FlowerTest, OrdinaryShotsPassAttacksDestructibleOnesDoNotBothPopOnThePlayer) {
  struct Case {
    int32_t kind;
    bool struck;  // by an attack (else by the player's body)
    bool pops;
  };
  for (const Case k : {Case{0, true, false}, Case{1, true, true}, Case{0, false, true}, Case{1, false, true}}) {
    // The trace number joins both inputs: 11 is a destructible shot struck by an attack, and 0 an
    // ordinary one met by the player.
    SCOPED_TRACE(k.kind * 10 + k.struck);
    ClearWorld();
    const RingPoint at = ProjectToRing(400, 300);
    // A quarter turn from outward sends the shot along the ring, neither toward the floor nor
    // toward the ceiling.
    auto* shot = SpawnObject<BOSS_FLOWER_SHOT>(at.screenX, at.screenY, at.angle + kPi / 2, k.kind);
    ASSERT_TRUE(shot);
    const ObjRef ref = ObjRef::Of(shot);
    if (k.struck)
      SpawnObject<enemytest::TestAttack>(kAttackSlash, 100, 5, shot->x, shot->y, 30);
    else
      PutPlayer(shot->x, shot->y);
    Step(2);
    EXPECT_EQ(!ref, k.pops);
    // He is taken far above the arena so that he does not touch the shot of the next case, which
    // is spawned at the same place.
    PutPlayer(1000, -400);
  }
}

TEST_F(FlowerTest, ItsDeathStillsTheBitsLeavesTheShotsAndSetsFlag64) {
  Awaken();
  StepUntilPhase(kFlowerRushForward);
  // The shots from the awakening have to be in flight still, or the last check of this test would
  // prove nothing.
  ASSERT_GT(test::CountObjects<BOSS_FLOWER_SHOT>(), 0);
  // Shots pop on the player's body, so he is kept far away and high up while the death runs.
  PutPlayer(flower->x + 500, -400);
  SaveData.byte(kSaveByteFlowerBeaten) = 0;
  flower->life = 0;
  Step(1);
  EXPECT_EQ(flower->fightPhase, kFlowerDying);
  for (const BOSS_FLOWER_BIT& bit : flower->bits) EXPECT_EQ(bit.mode, kBitInert);
  // With the step before it this makes 119, and the flag is still 0. The 120th step sets it and
  // opens both doors, and within 60 more the flower itself is gone.
  Step(118);
  EXPECT_EQ(SaveData.byte(kSaveByteFlowerBeaten), 0);
  Step(1);
  EXPECT_EQ(SaveData.byte(kSaveByteFlowerBeaten), 1);
  EXPECT_EQ(doorState(0), 1);
  EXPECT_EQ(doorState(1), 1);
  Step(60);
  EXPECT_FALSE(ref);
  EXPECT_GT(test::CountObjects<BOSS_FLOWER_SHOT>(), 0) << "shots outlive it";
}

}  // namespace
