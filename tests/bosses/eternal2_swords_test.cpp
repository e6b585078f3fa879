// The swordsman's blades: the sword's timeline from its spin to its fade,
// the shard's place on a floor and under a ceiling, the ice column that runs
// to the wall across the room (or ends where it leaves the map), the ice
// sword that a blow knocks out of the air, and the remains' poses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/eternal2/eternal2.h"
#include "bosses/eternal2/eternal2_ice.h"
#include "bosses/eternal2/eternal2_remains.h"
#include "bosses/eternal2/eternal2_swords.h"
#include "core/map/map_data.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/eternal2_arena.h"
#include "tests/support/map_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using Sword = BOSS_ETERNAL2_SWORD;
using IceSword = BOSS_ETERNAL2_ICESWORD;
using Shard = BOSS_ETERNAL2_SWORD_ICE;

// The boss is put into its fighting state by hand, so the blades run without its wait and intro.
class Eternal2SwordsTest : public Eternal2Test {
 protected:
  void SetUp() override {
    Eternal2Test::SetUp();
    boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    boss->state = kEternal2Fighting;
    // Nothing reaches the player's body.
    nobra::SpritePool[kPlayerBody].collisionWord = 0;
  }
  ObjRef Boss() const { return ObjRef::Of(boss); }

  BOSS_ETERNAL2* boss = nullptr;
};

TEST_F(Eternal2SwordsTest, ASwordSpinsFortyFramesFliesSticksLeavesItsShardAndFadesAt390) {
  // Pointing straight down (outward), 60 pixels above the floor.
  Sword* sword = SpawnObject<Sword>(600.0f, kE2FloorTop - 60, Boss(), Sword::kKeepDirection, 0.0f);
  ASSERT_NE(sword, nullptr);
  // The heading is compared unwrapped: 40 frames of pi/10 must add the full 4 pi, where an angle
  // folded back into one turn would show no change.
  const float startAngle = sword->angle;
  Step(40);
  EXPECT_NEAR(sword->angle, startAngle + 40 * kPi / 10, 1e-3f) << "two turns";
  EXPECT_EQ(sword->speed, 0);
  Step();
  EXPECT_EQ(sword->speed, 10);
  // 41 steps have run by now, so frames counts from the spawn; 40 pixels at 10 a frame put the hit
  // near frame 45, and 50 leaves a little slack.
  int frames = 41;
  while (sword->state != Sword::kStuck && frames < 100) {
    Step();
    ++frames;
  }
  ASSERT_EQ(sword->state, Sword::kStuck);
  EXPECT_LT(frames, 50) << "40 pixels from the floor at 10 a frame";
  Step();
  ASSERT_EQ(test::CountObjects<Shard>(), 1);
  // Counts the steps since the sword stuck, starting at 1 for the step that let the shard appear,
  // so after the loop it is the frame on which the sword vanished.
  int stuck = 1;
  while (test::CountObjects<Sword>() > 0 && stuck < 500) {
    if (stuck == Sword::kFadeFrame) {
      EXPECT_LT(sword->hitCooldown, 0) << "untouchable for good once it fades";
    }
    Step();
    ++stuck;
  }
  EXPECT_EQ(stuck, Sword::kEndFrame);
  EXPECT_EQ(test::CountObjects<Shard>(), 0) << "its shard shattered at 360";
}

TEST_F(Eternal2SwordsTest, TheShardSitsOneTileOffTheFloorOrUnderTheCeiling) {
  struct Case {
    float y;
    float shardY;
    bool hanging;
  };
  // The side is taken from the shard's own height: one that ends above 400
  // hangs, even off a floor.
  for (const Case c : {Case{kE2CeilingBottom + 5, 245, true}, Case{430, 390, true}, Case{450, 410, false}}) {
    SCOPED_TRACE(c.y);
    Shard* shard = SpawnObject<Shard>(600.0f, c.y, Boss());
    ASSERT_NE(shard, nullptr);
    // Tiles are 40 pixels: 430 and 450 both move up by 40, to 390 and 410, which fall on either
    // side of 400, so only the last stands upright.
    EXPECT_FLOAT_EQ(shard->y, c.shardY);
    EXPECT_EQ(shard->state, kIceFixed);
    // The angle is taken at the shard's moved position, not at c.y; a hanging one is half a turn
    // from it.
    const float ringAngle = ProjectToRing(shard->x, shard->y).angle;
    EXPECT_NEAR(nobra::SpritePool[shard->mainSprite].angle, c.hanging ? ringAngle + kPi : ringAngle, 1e-5f);
    shard->alive = 0;
    Step();
  }
}

TEST_F(Eternal2SwordsTest, AnIceColumnRunsToTheWallAcrossOrEndsWhereTheMapEnds) {
  struct Case {
    const char* room;
    float y;
    float endY;  // the column's point stops beyond this
    int mostPieces;
  };
  for (const Case c : {Case{"closed", kE2FloorTop - 20, kE2CeilingBottom, 6},
                       Case{"open above", kE2FloorTop - 20, -kOffMapMargin, 13}}) {
    SCOPED_TRACE(c.room);
    // Only the second case reloads the map: the floor rows stay solid and everything above is
    // open, so the column has no ceiling to end on.
    if (std::string(c.room) == "open above") {
      std::vector<std::string> rows(kE2Rows, std::string(kE2Columns, '.'));
      for (int32_t r = kE2FloorRow; r < kE2Rows; ++r) rows[static_cast<size_t>(r)] = std::string(kE2Columns, '#');
      maptest::RecordedHooks noPictures;
      ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::RoomFromRows(rows)));
    }
    IceSword* sword = SpawnObject<IceSword>(600.0f, c.y, Boss(), IceSword::kKeepDirection, 0.0f);
    ASSERT_NE(sword, nullptr);
    // The flight and the sticking are skipped: the sword is set to raise its column at once, from
    // 20 pixels above the floor.
    sword->mode = IceSword::kRaisingColumn;
    sword->counter = 0;
    int frames = 0;
    while (sword->mode == IceSword::kRaisingColumn && frames < 100) {
      Step();
      ++frames;
    }
    EXPECT_EQ(sword->mode, IceSword::kStuck);
    // The sword's own y serves as the column's running point, so it must end at a smaller y than
    // the ceiling's underside or the margin over the map.
    EXPECT_LT(sword->y, c.endY);
    const std::vector<BOSS_ETERNAL2_ICE*> pieces = test::FindObjects<BOSS_ETERNAL2_ICE>();
    EXPECT_GE(static_cast<int>(pieces.size()), 3);
    EXPECT_LE(static_cast<int>(pieces.size()), c.mostPieces);
    for (BOSS_ETERNAL2_ICE* p : pieces) {
      EXPECT_EQ(p->state, kIceFixed);
      EXPECT_GE(p->size, 20);
      EXPECT_LE(p->size, 30);
      // The pieces are cleared by hand, or those of the closed room could be counted in the open
      // one.
      p->alive = 0;
    }
    sword->alive = 0;
    Step();
  }
}

TEST_F(Eternal2SwordsTest, AnIceSwordKnockedOutTumblesToTheGroundAndRaisesItsColumnThere) {
  IceSword* sword = SpawnObject<IceSword>(600.0f, 300.0f, Boss(), IceSword::kKeepDirection, kPi / 2);
  ASSERT_NE(sword, nullptr);
  Step(20);
  // Clears the cooldown so that the blow is tested, gives it one frame to land and then removes
  // it, so each call is a single hit.
  auto strike = [&](int32_t power) {
    sword->hitCooldown = 0;
    auto* blow = SpawnObject<enemytest::TestAttack>(kAttackSlash, power, 5, sword->x, sword->y, 40.0f);
    Step();
    blow->alive = 0;
  };
  strike(10);
  EXPECT_EQ(sword->life, 190);
  const int32_t spinCounter = sword->counter;
  Step(10);
  EXPECT_EQ(sword->counter, spinCounter) << "the flash holds its spin";
  strike(500);
  int frames = 0;
  // This leans on the order of the modes: those before kKnockedOut compare lower. frames runs on
  // into the next loop, whose 400 is thus a limit for both.
  while (sword->mode < IceSword::kKnockedOut && frames < 200) {
    Step();
    ++frames;
  }
  ASSERT_EQ(sword->mode, IceSword::kKnockedOut);
  while (sword->mode == IceSword::kKnockedOut && frames < 400) {
    Step();
    ++frames;
  }
  EXPECT_EQ(sword->mode, IceSword::kRaisingColumn);
  EXPECT_GT(sword->y, 300) << "it fell before its tip met the ground";
}

TEST_F(Eternal2SwordsTest, EveryBladeEndsWhenTheBossFalls) {
  SpawnObject<Sword>(600.0f, 300.0f, Boss(), Sword::kAimAtPlayer, 0.0f);
  SpawnObject<IceSword>(700.0f, 300.0f, Boss(), IceSword::kAimAtPlayer, 0.0f);
  SpawnObject<Shard>(800.0f, 300.0f, Boss());
  Step(10);
  boss->state = kEternal2Dead;
  // The blades need not vanish at once, but 30 frames after the state turns to dead none may be
  // left.
  Step(30);
  EXPECT_EQ(test::CountObjects<Eternal2Blade>() + test::CountObjects<Shard>(), 0);
}

TEST_F(Eternal2SwordsTest, TheRemainsRunTheFightsLastPosesAfterASecond) {
  auto* remains = SpawnObject<BOSS_ETERNAL2_COLLAPSE>(22.5f, 8.0f);
  ASSERT_NE(remains, nullptr);
  // The arguments are tiles, turned into pixel centres: 22.5 * 40 + 20 = 920 and 8 * 40 + 20 =
  // 340.
  EXPECT_FLOAT_EQ(remains->x, 920);
  EXPECT_FLOAT_EQ(remains->y, 340);
  const nobra::Sprite& s = nobra::SpritePool[remains->mainSprite];
  std::vector<int32_t> poses{s.defIndex};
  std::vector<int> at{0};
  for (int f = 1; f <= 100; ++f) {
    Step();
    if (s.defIndex != poses.back()) {
      poses.push_back(s.defIndex);
      at.push_back(f);
    }
  }
  // Only changes are recorded: the first pose holds for 60 frames, the next three for 8, 6 and 6,
  // and the last is still there at frame 100.
  EXPECT_EQ(poses, (std::vector<int32_t>{370, 374, 376, 379, 378}));
  EXPECT_EQ(at, (std::vector<int>{0, 61, 69, 75, 81}));
  EXPECT_EQ(s.collisionWord, 0u);
}

}  // namespace
}  // namespace bosstest
