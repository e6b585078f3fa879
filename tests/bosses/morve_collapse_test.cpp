// The final boss's phase 5 and 6 run through their own code: the collapse's
// 2161 scripted frames as a timeline of what changes when, and the
// black-hole fight in which the boss's own stabs open the segments one by
// one while the ring shrinks and sinks round them and the shots, stones and
// vortices come at their rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_black_hole.h"
#include "bosses/morve/morve_fighter.h"
#include "bosses/morve/morve_parts.h"
#include "bosses/morve/morve_segment.h"
#include "bosses/morve/morve_stones.h"
#include "core/map/map_data.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/morve_arena.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

std::string At(const std::string& what, int32_t frame) { return what + " at " + std::to_string(frame); }

// Three fighters of phase 4 still stand when the bar is made.
TEST_F(MorveTest, ThePhase5ScriptRunsItsWholeTimeline) {
  BOSS_MORVE* boss = SpawnBoss();
  ASSERT_NE(boss, nullptr);
  boss->fighterCount = 3;
  boss->fightPhase = 5;
  boss->counter = 0;
  std::set<uint64_t> fighters, suns, holes, segments;
  std::vector<std::string> log;
  uint8_t stage = morve::FinalFightStage();
  uint32_t input = gamePlayer.scriptedInput;
  int32_t bar = boss->fullLife;
  std::vector<int32_t> lives(2161, -1);
  float playerGap = 0;
  for (int32_t c = 0; c <= 2160; ++c) {
    ASSERT_EQ(boss->counter, c);
    ASSERT_EQ(boss->phase(), 5);
    const float gapBefore = gamePlayer.y - boss->y;
    Step();
    lives[static_cast<size_t>(c)] = boss->life;
    if (morve::FinalFightStage() != stage)
      log.push_back(At("stage " + std::to_string(stage = morve::FinalFightStage()), c));
    if (gamePlayer.scriptedInput != input)
      log.push_back(At("input " + std::to_string(input = gamePlayer.scriptedInput), c));
    if (boss->fullLife != bar) {
      log.push_back(At("bar " + std::to_string(bar = boss->fullLife), c));
      EXPECT_EQ(gamePlayer.gaugeFullHp, bar);
    }
    if (const int n = test::CountNew<BOSS_MORVE_NEM>(fighters)) log.push_back(At(std::to_string(n) + " fighters", c));
    if (const int n = test::CountNew<BOSS_MORVE_SOL>(suns)) log.push_back(At(std::to_string(n) + " sun", c));
    if (const int n = test::CountNew<BOSS_MORVE_BLACKHOLE>(holes))
      log.push_back(At(std::to_string(n) + " black hole", c));
    if (const int n = test::CountNew<BOSS_MORVE_SEGMENT>(segments))
      log.push_back(At(std::to_string(n) + " segments", c));
    if (c == 1) {
      // Drawn toward the boss and toward 50 pixels below it, by the square of
      // each distance.
      const float dx = WrapDeltaX(gamePlayer.x, boss->x), below = boss->y + 50 - gamePlayer.y;
      EXPECT_NEAR(gamePlayer.pushX, dx * std::fabs(dx) / 30000, 1e-5f);
      EXPECT_NEAR(gamePlayer.pushY, below * std::fabs(below) / 20000, 1e-5f);
    }
    if (c == 200) {
      // The twelve turned fighters stand round the ring below the boss from
      // the player on, every second one 50 pixels lower.
      std::vector<std::pair<int, int>> places, expected;
      for (const BOSS_MORVE_NEM* f : test::FindObjects<BOSS_MORVE_NEM>()) {
        const float along = WrapDeltaX(gamePlayer.x, f->x);
        places.emplace_back(static_cast<int>(std::lround(along < 0 ? along + kMorveCircumference : along)),
                            static_cast<int>(std::lround(f->y - boss->y)));
      }
      for (int i = 0; i < 12; ++i)
        expected.emplace_back(static_cast<int>(std::lround((2 * i + 1) * kMorveCircumference / 24)),
                              200 + 50 * (i % 2));
      std::sort(places.begin(), places.end());
      EXPECT_EQ(places, expected);
    }
    if (c == 1100) {
      EXPECT_EQ(boss->y, 1200);
      playerGap = gapBefore;
      EXPECT_NEAR(gamePlayer.y - boss->y, playerGap, 1e-3f) << "the player keeps his distance";
    }
  }
  EXPECT_EQ(boss->phase(), 6);
  EXPECT_EQ(log, (std::vector<std::string>{"stage 5 at 0", "input 2097152 at 0", "bar 1650 at 120", "stage 6 at 200",
                                           "12 fighters at 200", "bar 2500 at 760", "1 sun at 800", "input 0 at 1060",
                                           "stage 7 at 1100", "1 black hole at 1500", "6 segments at 1980"}));
  // The bars fill in 30 frames; the last one drains by 20 a frame from 980
  // to 1099.
  EXPECT_EQ(lives[120], 0);
  EXPECT_EQ(lives[135], 1650 / 2);
  EXPECT_EQ(lives[150], 1650);
  EXPECT_EQ(lives[775], 1250);
  EXPECT_EQ(lives[790], 2500);
  const int32_t full = lives[979];
  EXPECT_EQ(lives[980], full - 20);
  EXPECT_EQ(lives[1099], std::max(full - 2400, 0));
  EXPECT_EQ(lives[1100], lives[1099]);
  std::vector<BOSS_MORVE_NEM*> turned = test::FindObjects<BOSS_MORVE_NEM>();
  EXPECT_EQ(turned.size(), 0u) << "the sun swept them away";
}

// The boss's stab opens its nearest guarded segment at 420 of a 480-frame
// cycle (its blade held out at 240, its dash at 300, the stab where it
// reaches the segment); each one broken lets the ring shrink by 250 and the
// others sink by 40 (from frame 181 on); stones fall from the second break
// on, vortices from the fourth, and four black-hole shots rise every fourth
// frame throughout.
TEST_F(MorveTest, InPhase6TheStabsOpenTheSegmentsAndEachBreakShrinksAndSinksTheRing) {
  BOSS_MORVE* boss = SpawnBoss(1000, 1200);
  ASSERT_NE(boss, nullptr);
  morve::SetFinalFightStage(7);
  gameMap.circumference = 2200;
  gameMap.radius = static_cast<float>(gameMap.circumference) / kTwoPi;
  for (int32_t k = 0; k < 6; ++k) {
    auto* segment = SpawnObject<BOSS_MORVE_SEGMENT>(k);
    ASSERT_NE(segment, nullptr);
    boss->segments[static_cast<size_t>(k)] = ObjRef::Of(segment);
  }
  boss->targetSegment = -1;
  boss->fightPhase = 6;
  boss->counter = 0;
  PutPlayer(1000, 1300);

  std::set<uint64_t> shots, stones, vortices;
  std::vector<int32_t> opened, stoneFrames, vortexFrames;
  // Each cycle's blade held out, dash and stab; the first frame a segment sinks.
  std::vector<std::string> stab;
  uint32_t blade = 0;
  bool dashing = false;
  int32_t step = 0, sunk = -1;
  const float segmentY = boss->segments[0].get()->y;
  enemytest::TestAttack* blow = nullptr;
  int broken = 0;
  constexpr int32_t kFrames = 4 * 480 + 200;
  for (int32_t c = 0; c < kFrames; ++c) {
    ASSERT_EQ(boss->counter, c);
    Step();
    if (blow) {
      blow->alive = 0;
      blow = nullptr;
    }
    if (boss->bladeSprite != 0 && blade == 0) stab.push_back(At("blade", c));
    if (boss->state == BOSS_MORVE::kDashing && !dashing) stab.push_back(At("dash", c));
    if (boss->attackStep == 2 && step != 2) stab.push_back(At("stab", c));
    blade = boss->bladeSprite;
    dashing = boss->state == BOSS_MORVE::kDashing;
    step = boss->attackStep;
    if (sunk < 0 && boss->segments[0].get()->y != segmentY) sunk = c;
    EXPECT_EQ(test::CountNew<BOSS_MORVE_BHSHOT1>(shots), c % 4 == 0 ? 4 : 0) << c;
    const int s = test::CountNew<BOSS_MORVE_STONE>(stones);
    if (s) {
      EXPECT_EQ(s, 3);
      stoneFrames.push_back(c);
    }
    const int v = test::CountNew<BOSS_MORVE_BHSHOT2>(vortices);
    if (v) {
      EXPECT_EQ(v, 3);
      vortexFrames.push_back(c);
    }
    broken = 0;
    for (const ObjRef& ref : boss->segments) {
      auto* segment = ref.getAs<BOSS_MORVE_SEGMENT>();
      ASSERT_NE(segment, nullptr);
      if (segment->state == BOSS_MORVE_SEGMENT::kBroken) ++broken;
      if (segment->state != BOSS_MORVE_SEGMENT::kOpen || segment->counter != 1) continue;
      // The player breaks it the moment it opens.
      opened.push_back(c);
      segment->hitCooldown = 0;
      blow = SpawnObject<enemytest::TestAttack>(kAttackSlash, 100, 10, segment->x, segment->y);
    }
    // Each break's shrinking and sinking is over 250 frames later.
    if (c % 480 == 419 && c > 480) {
      const int32_t standing = 6 - broken;
      EXPECT_EQ(gameMap.circumference, 600 + 250 * standing) << c;
      for (const ObjRef& ref : boss->segments) {
        if (const OBJ_STATUS* seg = ref.get(); seg && seg->state != BOSS_MORVE_SEGMENT::kBroken) {
          EXPECT_EQ(seg->y, 1641 - 40 * standing) << c;
        }
      }
    }
  }
  EXPECT_EQ(opened, (std::vector<int32_t>{420, 900, 1380, 1860}));
  EXPECT_EQ(sunk, 181);
  EXPECT_EQ(stab, (std::vector<std::string>{"blade at 240", "dash at 300", "stab at 302", "blade at 720", "dash at 780",
                                            "stab at 783", "blade at 1200", "dash at 1260", "stab at 1264",
                                            "blade at 1680", "dash at 1740", "stab at 1745"}));
  EXPECT_EQ(broken, 4);
  // Stones every 30 frames once two are broken (the second in frame 901),
  // vortices every 120 once four are (the fourth in 1861).
  ASSERT_FALSE(stoneFrames.empty());
  EXPECT_EQ(stoneFrames.front(), 930);
  EXPECT_EQ(stoneFrames.size(), static_cast<size_t>((kFrames - 1 - 930) / 30 + 1));
  ASSERT_FALSE(vortexFrames.empty());
  EXPECT_EQ(vortexFrames.front(), 1920);
  EXPECT_EQ(vortexFrames.size(), static_cast<size_t>((kFrames - 1 - 1920) / 120 + 1));
}

}  // namespace
}  // namespace bosstest
