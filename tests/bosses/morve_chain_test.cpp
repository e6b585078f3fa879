// The final boss's chains and breakers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/morve/morve_breakers.h"
#include "bosses/morve/morve_chain.h"
#include "bosses/morve/morve_parts.h"
#include "core/map/map_data.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/morve_arena.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

// A link's whole collision word once it is armed. Before that, and after the link breaks, the word
// is 0, so one comparison tells armed links from both other cases.
constexpr uint32_t kWordArmed = 0x4030028;

nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

// Chains are spawned at screen points, so a world point goes through the ring's projection first;
// depth is left at 0.
nobra::Vec3 At(float x, float y) {
  const RingPoint p = gameMap.ProjectToRing(x, y);
  return {p.screenX, p.screenY, 0};
}

// Most tests here start from a chain that is wholly laid and armed, and follow it by link number.
// Links are read through the chain's hitSprites, so an index into them is the same number that the
// chain reports in brokenLink.
class MorveChainTest : public MorveTest {
 protected:
  // A chain laid from (fromX, y) toward larger x, standing armed.
  BOSS_MORVE_CHAIN* StandingChain(float fromX, float y) {
    const nobra::Vec3 from = At(fromX, y);
    auto* chain =
        SpawnObject<BOSS_MORVE_CHAIN>(from.x, from.y, uint8_t{0}, morve::PlaneHeading(from, At(fromX + 400, y)));
    EXPECT_NE(chain, nullptr);
    // Link 0 is laid in the 33rd step and link 29 in the 62nd. Arming starts in the 85th, one link
    // a step, so the last link is armed in the 114th: 85 + 29.
    Step(114);
    return chain;
  }
  // The world point under a link.
  PlanePoint LinkPoint(const BOSS_MORVE_CHAIN& chain, int32_t link) const {
    const nobra::Sprite& s = Pool(chain.hitSprites[static_cast<size_t>(link)]);
    return gameMap.ScreenToWorld(s.pos.x, s.pos.y);
  }
  // Links armed (or broken: word 0 after it was laid) now.
  std::vector<bool> Armed(const BOSS_MORVE_CHAIN& chain) const {
    std::vector<bool> armed;
    for (int32_t i = 0; i < BOSS_MORVE_CHAIN::kLinks; ++i)
      armed.push_back(Pool(chain.hitSprites[static_cast<size_t>(i)]).collisionWord == kWordArmed);
    return armed;
  }
};

TEST_F(MorveChainTest, LaysALinkAFrameArmsThemInTurnAndBreaksItselfFromTheFirstAfterAThousandFrames) {
  const nobra::Vec3 from = At(400, 1200);
  auto* chain = SpawnObject<BOSS_MORVE_CHAIN>(from.x, from.y, uint8_t{0}, morve::PlaneHeading(from, At(800, 1200)));
  ASSERT_NE(chain, nullptr);
  const auto link = [&](int32_t i) -> nobra::Sprite& { return Pool(chain->hitSprites[static_cast<size_t>(i)]); };
  Step(32);
  EXPECT_EQ(link(0).drawGroup, 0u) << "still gathering";
  Step();
  EXPECT_EQ(link(0).drawGroup, 1u);
  EXPECT_EQ(link(1).drawGroup, 0u);
  Step(29);
  EXPECT_EQ(link(29).drawGroup, 1u);
  // Laid 60 world pixels apart along a straight flight on the screen.
  const float heading = morve::PlaneHeading(link(0).pos, link(29).pos);
  // The screen distance is divided by the scale at the first link of the pair, since links 60
  // world pixels apart lie closer together or further apart on the screen as the scale changes.
  for (int32_t i = 0; i < 29; ++i) {
    const nobra::Vec3 a = link(i).pos;
    const nobra::Vec3 b = link(i + 1).pos;
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y) / morve::PlaneScale(a), 60, 1) << i;
    EXPECT_NEAR(morve::PlaneHeading(a, b), heading, 1e-3f) << i;
  }
  EXPECT_EQ(link(0).collisionWord, 0u) << "laid but harmless";
  Step(23);  // through the update of frame 84
  EXPECT_EQ(link(0).collisionWord, kWordArmed);
  EXPECT_EQ(link(1).collisionWord, 0u);
  Step(29);
  EXPECT_EQ(Armed(*chain), std::vector<bool>(30, true));

  // The 114 steps so far ran frames 0 to 113, so 886 more end with frame 999, where the counter
  // jumps to 10000.
  Step(999 - 113);
  EXPECT_EQ(chain->counter, 10000) << "999 goes straight on to the break";
  sounds.clear();
  Step();
  EXPECT_EQ(link(0).collisionWord, 0u);
  EXPECT_EQ(link(0).drawGroup, 0u);
  EXPECT_EQ(link(1).collisionWord, kWordArmed) << "one way only from the first link";
  EXPECT_EQ(sounds.starts(26), 1);
  Step(29);
  EXPECT_EQ(Armed(*chain), std::vector<bool>(30, false));
  Step(60);
  EXPECT_TRUE(chain->alive);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_CHAIN>(), 0);
}

TEST_F(MorveChainTest, ASealBreakerBreaksItOutwardFromTheStruckLink) {
  BOSS_MORVE_CHAIN* chain = StandingChain(400, 1200);
  const PlanePoint at = LinkPoint(*chain, 15);
  // A radius of 4 against links 60 apart touches link 15 alone.
  auto* blow = SpawnObject<enemytest::TestAttack>(kAttackSealBreaker, 10, 10, at.x, at.y, 4.0f);
  Step();
  blow->alive = 0;
  EXPECT_EQ(chain->brokenLink, 15);
  std::vector<std::vector<int32_t>> order;
  std::vector<bool> before = Armed(*chain);
  // Collects the links that lose their armed word, one entry for each frame that broke some.
  // Twenty frames leave room to see a break that runs past the expected 16.
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    const std::vector<bool> now = Armed(*chain);
    std::vector<int32_t> broke;
    for (int32_t i = 0; i < BOSS_MORVE_CHAIN::kLinks; ++i)
      if (before[static_cast<size_t>(i)] && !now[static_cast<size_t>(i)]) broke.push_back(i);
    if (!broke.empty()) order.push_back(broke);
    before = now;
  }
  ASSERT_EQ(order.size(), 16u) << "16 frames both ways";
  // Entry d holds the links d places away from 15. Entry 14 is links 1 and 29; entry 15 has link 0
  // alone, because 30 would be past the last link.
  EXPECT_EQ(order[0], std::vector<int32_t>{15});
  EXPECT_EQ(order[1], (std::vector<int32_t>{14, 16}));
  EXPECT_EQ(order[14], (std::vector<int32_t>{1, 29}));
  EXPECT_EQ(order[15], std::vector<int32_t>{0});
}

TEST_F(MorveChainTest, SlashesGlanceOffKnivesSparkEveryTimeStampsDoNothing) {
  struct Case {
    const char* what;
    int32_t kind;
    int32_t sparks;
  };
  const Case cases[] = {
      {"a slash, then its re-hit interval", kAttackSlash, 1},
      {"knives, every touch", kAttackKnife, 5},
      {"a stamp", kAttackStamp, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    BOSS_MORVE_CHAIN* chain = StandingChain(400, 1200);
    const PlanePoint at = LinkPoint(*chain, 5);
    sounds.clear();
    // The re-hit interval of 20 outlasts the five steps, so the slash sparks once. The knife
    // sparks in all five, which shows that the interval does not hold it back.
    auto* blow = SpawnObject<enemytest::TestAttack>(c.kind, 10, 20, at.x, at.y, 4.0f);
    Step(5);
    blow->alive = 0;
    EXPECT_EQ(sounds.starts(26), c.sparks);
    EXPECT_EQ(chain->counter < BOSS_MORVE_CHAIN::kBreakStart, true) << "nothing breaks it";
  }
}

TEST_F(MorveChainTest, AnArmedLinkHurtsThePlayerAndThrowsHimToItsSideAndTheChainGoesAtStageSeven) {
  BOSS_MORVE_CHAIN* chain = StandingChain(400, 1200);
  const PlanePoint link = LinkPoint(*chain, 3);
  gamePlayer.life = 100;
  for (const float side : {-8.0f, 8.0f}) {
    SCOPED_TRACE(side);
    // Eight pixels off the link still touches it but gives the throw a side: at the smaller y he
    // is thrown toward smaller y, at the larger toward larger. His life carries over between the
    // two, 100 to 90 to 80.
    PutPlayer(link.x, link.y + side);
    Step();
    EXPECT_EQ(gamePlayer.life, side < 0 ? 90 : 80);
    EXPECT_EQ(gamePlayer.invulnFrames, 30);
    // The chain runs nearly along the ring here: he is thrown across it, to
    // the side he stands on.
    EXPECT_NEAR(gamePlayer.velocityY, side < 0 ? -3 : 3, 0.1f);
  }
  morve::SetFinalFightStage(7);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_CHAIN>(), 0) << "gone at once, unbroken";
}

// The player stands 60 to the smaller-x side of the blast, so he is pushed at -10. The blast comes
// in the 21st step and its circle stays live through the 24th; the word is 0 in the 25th, and the
// breaker is gone in the 49th.
TEST_F(MorveChainTest, ABreakerBlastsForFourFramesAndThrowsThePlayerAway) {
  auto* breaker = SpawnObject<BOSS_MORVE_BREAKER>(kMorvePlayerX + 60, kMorveStandingY);
  ASSERT_NE(breaker, nullptr);
  gamePlayer.life = 100;
  sounds.clear();
  Step(20);
  EXPECT_EQ(gamePlayer.life, 100) << "it gathers for 20 frames";
  Step();
  EXPECT_EQ(sounds.starts(33), 1);
  EXPECT_EQ(gamePlayer.life, 50);
  EXPECT_EQ(gamePlayer.invulnFrames, 60);
  EXPECT_FLOAT_EQ(gamePlayer.velocityX, -10) << "away from the blast's point";
  Step(3);
  EXPECT_EQ(Pool(breaker->hitSprites[0]).collisionWord, 0x90428u);
  Step();
  EXPECT_EQ(Pool(breaker->hitSprites[0]).collisionWord, 0u);
  Step(23);
  EXPECT_TRUE(breaker->alive);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_BREAKER>(), 0);
}

TEST_F(MorveChainTest, ADelayedBreakerPulsesAsItDriftsThenBlastsAndBreaksTheChainItTouches) {
  BOSS_MORVE_CHAIN* chain = StandingChain(400, 1200);
  // Beside link 20, out of reach of its neighbours.
  const nobra::Sprite& link = Pool(chain->hitSprites[20]);
  // With a heading's direction taken as (sin, cos), the offset (cos, -sin) points straight across
  // the chain. At 45 off link 20, with 60 between links, the neighbours are about 75 away.
  const float k = 45 * morve::PlaneScale(link.pos);
  const nobra::Vec3 at{link.pos.x + std::cos(link.angle) * k, link.pos.y - std::sin(link.angle) * k, 0};
  // Pulses come when the delay counter is 1 more than a multiple of 8.
  auto* breaker = SpawnObject<BOSS_MORVE_DELAYBREAKER>(at.x, at.y, 0.0f, 0.0f, 9);
  ASSERT_NE(breaker, nullptr);
  EXPECT_EQ(Pool(breaker->hitSprites[0]).collisionWord, 0x20008u);
  const int before = UsedEffects();
  Step();
  EXPECT_EQ(UsedEffects(), before + 1) << "a pulse at once";
  // The first step used one of the 9 delay frames, so 8 remain, and 40 more pass before the blast
  // in the 50th step.
  Step(8 + 40);
  EXPECT_LT(chain->counter, BOSS_MORVE_CHAIN::kBreakStart);
  Step();
  EXPECT_EQ(Pool(breaker->hitSprites[0]).collisionWord, 0xb0428u);
  EXPECT_EQ(chain->counter, BOSS_MORVE_CHAIN::kBreakStart);
  EXPECT_EQ(chain->brokenLink, 20);
}

}  // namespace
}  // namespace bosstest
