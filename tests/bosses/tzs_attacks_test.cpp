// The three-bit boss's attacks in its stand-in arena: the heaven gate's
// drops, the gate shots' answers to a blow by variant and at a wall, the
// moons' stun, the thunder's harmful frames and the laser rows.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/tzs/tzs_attacks.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/arena_fixture.h"
#include "tests/support/boss_arenas.h"
#include "tests/support/object_probe.h"

namespace {

using test::CountNew;

// A tile is 40 units, so the row times 40 is the floor row's top edge, and the 34 raises the
// player's y above it.
constexpr float kStandingY = test::kTzsArenaFloorRow * 40 - 34;
constexpr float kRightWallX = test::kTzsArenaRightWall * 40;

class TzsAttackTest : public bosstest::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    LoadArena(test::TzsArena());
  }

  // A player blow of the given re-hit interval on an object's main sprite,
  // for one contact pass.
  void StrikeOnce(const OBJ_STATUS& target) {
    // A sprite's position is on the screen while objects spawn in the world, so it is converted
    // first; otherwise the blow would miss once the view has scrolled.
    const nobra::Sprite& s = nobra::SpritePool[target.mainSprite];
    const PlanePoint at = ScreenToWorld(s.pos.x, s.pos.y);
    auto* blow = SpawnObject<enemytest::TestAttack>(kAttackSlash, 100, 5, at.x, at.y, 10);
    ASSERT_NE(blow, nullptr);
    RunContactPass();
    // Ended here so that the frames stepped afterwards cannot land the same blow again.
    blow->alive = 0;
  }
};

// The reference turns false when the gate is gone, which ends the loop. Counter and x are read
// before each step, so they are what the gate had going into that frame, and the object is not
// read after its removal. The drops then fall at counters 4, 12, 20 and so on.
TEST_F(TzsAttackTest, AGateDropsAShotAtItsCounter4ThenEvery8UntilItMeetsAWall) {
  auto* gate = SpawnObject<BOSS_TZS_HEVENSGATE>(1100.0f, 300.0f, kPi / 2, 1);
  ASSERT_TRUE(gate && gate->alive);
  const ObjRef ref = ObjRef::Of(gate);
  std::set<uint64_t> seen;
  std::vector<int32_t> drops;
  float lastX = gate->x;
  while (ref) {
    const int32_t c = gate->counter;
    lastX = gate->x;
    Step(1);
    if (CountNew<BOSS_TZS_HEVENSGATE_SHOT>(seen) > 0) drops.push_back(c);
  }
  ASSERT_GE(drops.size(), 3u);
  EXPECT_EQ(drops[0], 4);
  for (size_t i = 1; i < drops.size(); ++i) EXPECT_EQ(drops[i] - drops[i - 1], 8);
  // With both bounds, the last position seen lies within 5 units short of the wall.
  EXPECT_GE(lastX + 5, kRightWallX) << "it ends at the wall";
  EXPECT_LT(lastX, kRightWallX);
  for (BOSS_TZS_HEVENSGATE_SHOT* shot : test::FindObjects<BOSS_TZS_HEVENSGATE_SHOT>()) {
    EXPECT_EQ(shot->state, 1) << "the gate's variant";
    // A shot still waiting has a counter of 0 or less; past that it may have turned toward the
    // player, so its angle is no longer fixed.
    if (shot->counter <= 0) {
      EXPECT_EQ(shot->angle, kPi / 2) << "the gate's way until it turns";
    }
  }
}

// Angle 0 is straight down and kPi / 2 is toward +x. The shot holds its place for 60 frames and
// turns on the 61st.
TEST_F(TzsAttackTest, AGateShotWaitsThenTurnsAQuarterTowardThePlayerOnce) {
  // Flying down, the player to its right: it turns toward +x and keeps it.
  PutPlayer(1300, kStandingY);
  auto* shot = SpawnObject<BOSS_TZS_HEVENSGATE_SHOT>(1100.0f, 300.0f, 0.0f, 0);
  ASSERT_TRUE(shot && shot->alive);
  Step(60);
  EXPECT_EQ(shot->x, 1100);
  EXPECT_EQ(shot->y, 300);
  Step(1);
  EXPECT_FLOAT_EQ(shot->angle, kPi / 2);
  PutPlayer(900, kStandingY);
  Step(20);
  EXPECT_FLOAT_EQ(shot->angle, kPi / 2) << "it never steers again";
  // 20 frames at 2 units each, from 1100 to 1140; the turning frame itself adds no movement.
  EXPECT_NEAR(shot->x, 1100 + 2 * 20, 0.1);
}

// Variant 0 ignores the blow, variant 1 stops and dies of it, and variant 2 only stops for a
// while. Each case starts from a cleared world, so no earlier shot or blow can touch it.
TEST_F(TzsAttackTest, ABlowOnAGateShotByVariant) {
  struct Case {
    int32_t variant;
    bool stops;
    bool vanishes;
  };
  for (const Case k : {Case{0, false, false}, Case{1, true, true}, Case{2, true, false}}) {
    SCOPED_TRACE(k.variant);
    ClearWorld();
    // Released by a bit: it flies at once, sideways to the right.
    auto* shot = SpawnObject<BOSS_TZS_HEVENSGATE_SHOT>(1100.0f, 420.0f, kPi / 2, k.variant);
    ASSERT_TRUE(shot);
    // A positive counter puts the shot past its wait and its turn, so it keeps the sideways angle
    // it was spawned with.
    shot->counter = 1;
    const ObjRef ref = ObjRef::Of(shot);
    Step(3);
    const float before = shot->x;
    StrikeOnce(*shot);
    Step(30);
    EXPECT_EQ(shot->x == before, k.stops);
    if (k.vanishes) {
      // Struck, it blinks for 60 frames still harmful, then turns harmless
      // and shrinks away in 16.
      EXPECT_NE(nobra::SpritePool[shot->mainSprite].collisionWord & 0x8, 0u);
      // The 30 frames above and these 31 make 61 since the blow, the first frame without harm. It
      // is still there after 15 more and gone after the 16th, 77 in all.
      Step(31);
      ASSERT_TRUE(ref);
      EXPECT_EQ(nobra::SpritePool[shot->mainSprite].collisionWord, 0u);
      Step(15);
      EXPECT_TRUE(ref);
      Step(1);
      EXPECT_FALSE(ref);
      continue;
    }
    EXPECT_TRUE(ref);
    if (k.variant == 2) {
      // Frame 61 after the blow, when a variant 2 shot is moving again.
      Step(31);
      EXPECT_GT(shot->x, before) << "on again after 60 frames";
      const float moving = shot->x;
      Step(6);
      StrikeOnce(*shot);
      Step(10);
      // The 6 frames before the second blow carry it 6 * 2 = 12 units; the 10 frames after it add
      // nothing.
      EXPECT_EQ(shot->x, moving + 12) << "stopped again, never destroyed";
    }
  }
}

TEST_F(TzsAttackTest, AGateShotAtAWallShrinksAway30FramesStillHarmful) {
  auto* shot = SpawnObject<BOSS_TZS_HEVENSGATE_SHOT>(kRightWallX - 30, 420.0f, kPi / 2, 1);
  ASSERT_TRUE(shot);
  shot->counter = 1;
  const ObjRef ref = ObjRef::Of(shot);
  // From 30 units away at 2 a frame the wall is about 15 frames off; the cap of 30 keeps a shot
  // that never arrives from hanging the test.
  for (int i = 0; i < 30 && shot->state != BOSS_TZS_HEVENSGATE_SHOT::kAtWall; ++i) Step(1);
  ASSERT_EQ(shot->state, BOSS_TZS_HEVENSGATE_SHOT::kAtWall);
  // Struck there, its sparks take their colour from the state word 10.
  auto sparksOf = [](int32_t def) {
    int n = 0;
    for (const nobra::Sprite& s : nobra::SpritePool) n += s.active && s.defIndex == def;
    return n;
  };
  // Sparks are compared before and after the blow, since some of the same definition may already
  // be active.
  const int before = sparksOf(322);
  StrikeOnce(*shot);
  EXPECT_GT(sparksOf(322), before);
  Step(20);
  const int32_t life = gamePlayer.life;
  // The player is laid on the shot at its 21st frame at the wall, and the lost life shows that it
  // still harms while it shrinks. The 10 frames after bring the count to 31, when it is gone.
  PutPlayer(shot->x, shot->y);
  Step(1);
  EXPECT_LT(gamePlayer.life, life);
  Step(10);
  EXPECT_FALSE(ref);
}

// Blows at frames 5 and 50 leave the moon moving, while the one at 100 holds it. Position is
// compared exactly, because a held moon does not drift at all.
TEST_F(TzsAttackTest, AMoonStopsForABlowOnlyFromItsFrame90) {
  auto* moon = SpawnObject<BOSS_TZS_MOON>(1100.0f, 500.0f, 0.0f, uint8_t{1});
  ASSERT_TRUE(moon && moon->alive);
  std::set<uint64_t> seen;
  std::vector<int32_t> shotFrames;
  struct Blow {
    int32_t frame;
    bool stops;
  };
  auto step = [&] {
    // Read before the step, so a new moon shot is logged under the counter that fired it.
    const int32_t c = moon->counter;
    Step(1);
    if (CountNew<BOSS_TZS_MOONSHOT>(seen) > 0) shotFrames.push_back(c);
  };
  for (const Blow b : {Blow{5, false}, Blow{50, false}, Blow{100, true}}) {
    while (moon->counter < b.frame) step();
    StrikeOnce(*moon);
    const float x = moon->posX, y = moon->posY;
    step();
    EXPECT_EQ(moon->posX == x && moon->posY == y, b.stops) << b.frame;
    EXPECT_EQ(moon->stillFrames > 0, b.stops) << b.frame;
    for (int i = 0; i < 10; ++i) step();
  }
  // Every 6 frames from 60, none while it stood still (from frame 100).
  EXPECT_EQ(shotFrames, (std::vector<int32_t>{60, 66, 72, 78, 84, 90, 96}));
  // Long enough for the stillness to run out, after which the moon has speed again.
  Step(60);
  EXPECT_GT(moon->speed, 0);
  EXPECT_TRUE(moon->alive) << "never destroyed";
}

TEST_F(TzsAttackTest, TheThunderHarmsInItsFirst10FramesOnly) {
  for (const int arriveAt : {1, 10, 11, 60}) {
    SCOPED_TRACE(arriveAt);
    ClearWorld();
    PutPlayer(1100, -400);
    auto* thunder = SpawnObject<BOSS_TZS_THUNDER>(1100.0f, 540.0f);
    ASSERT_TRUE(thunder);
    const ObjRef ref = ObjRef::Of(thunder);
    // One frame less than arriveAt, so the step after the player is moved in is frame arriveAt
    // itself: 10 still harms, 11 does not.
    Step(arriveAt - 1);
    const int32_t life = gamePlayer.life;
    PutPlayer(1100, 540);
    Step(1);
    EXPECT_EQ(gamePlayer.life < life, arriveAt <= 10);
    // Brings the total to 120 whatever arriveAt is: for 60 that is 59 + 1 + 60. The thunder is
    // still there then and gone one frame later.
    Step(121 - arriveAt - 1);
    EXPECT_TRUE(ref);
    Step(1);
    EXPECT_FALSE(ref) << "121 frames";
  }
}

TEST_F(TzsAttackTest, LaserRowsRunToTheWallsOrOneRoundOfTheRing) {
  struct Case {
    const char* name;
    bool walls;
    int right, left;
  };
  // From x 1100 the walls stand at 1560 and 600-640: 11 segments right
  // (1120 to 1520) and 12 left (1080 to 640); a row with no wall goes round
  // once.
  for (const Case k : {Case{"walled", true, 11, 12}, Case{"open", false, 40, 40}}) {
    SCOPED_TRACE(k.name);
    ClearWorld();
    if (!k.walls) {
      std::vector<std::string> rows = test::TzsArena();
      // The lasers are fired at y 500, which is in row 12 (480 to 519); emptying that row takes
      // away both walls in their way.
      rows[12] = std::string(rows[12].size(), '.');
      LoadArena(rows);
    } else {
      LoadArena(test::TzsArena());
    }
    FireTzsLaserPair(1100, 500);
    int right = 0, left = 0, glows = 0;
    for (BOSS_TZS_LASERSHOT* s : test::FindObjects<BOSS_TZS_LASERSHOT>()) {
      (WrapDeltaX(1100, s->x) > 0 ? right : left) += 1;
      glows += s->glowSprite != 0;
      EXPECT_EQ(s->y, 500);
    }
    EXPECT_EQ(right, k.right);
    EXPECT_EQ(left, k.left);
    // The integer division adds a glow at the 2nd, 6th and 10th segment of a side: 11 and 12
    // segments give 3 + 3, and 40 each way give 10 + 10.
    EXPECT_EQ(glows, (k.right + 2) / 4 + (k.left + 2) / 4);
  }
  // A segment warns for 60 frames, harms for 20 and is gone at 110.
  BOSS_TZS_LASERSHOT* segment = test::FindObjects<BOSS_TZS_LASERSHOT>()[0];
  const ObjRef ref = ObjRef::Of(segment);
  std::vector<int32_t> harmful;
  for (int frame = 0; ref && frame < 200; ++frame) {
    const int32_t c = segment->counter;
    Step(1);
    // The reference is tested first, because the step may have removed the segment.
    if (ref && segment->state == 1) harmful.push_back(c);
  }
  ASSERT_FALSE(harmful.empty());
  EXPECT_EQ(harmful.front(), 60);
  EXPECT_EQ(harmful.back(), 79);
  EXPECT_FALSE(ref);
}

}  // namespace
