// The final boss's sun, its black hole and the shots drawn into it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_black_hole.h"
#include "bosses/morve/morve_chain.h"
#include "bosses/morve/morve_fighter.h"
#include "bosses/morve/morve_parts.h"
#include "bosses/morve/morve_segment.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/screen_fade.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/morve_arena.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }
// Gives the save byte itself, so a test can set the count as well as read it.
uint8_t& Hits() { return SaveData.byte(kSaveByteBlackHoleHits); }

// The sun's frames count from 0, so after Step(180) the next update is frame 180. The later steps
// carry that count on: 25 more reach 205, the core shot's frame is 206, 63 more end at 269, and
// the next is 270, when the player is hit.
TEST_F(MorveTest, TheSunSweepsAwayFightersChainsAndCoreShotsThenStrikesThePlayerWhereverHeIs) {
  BOSS_MORVE* boss = SpawnBoss(1200, 1300);
  ASSERT_NE(boss, nullptr);
  PutPlayer(400, 1300);  // far from the boss, level with the fighter, which follows his height
  auto* fighter = SpawnObject<BOSS_MORVE_NEM>(1230.0f, 1300.0f, boss);
  fighter->phase = BOSS_MORVE_NEM::kFighting;
  fighter->hitCooldown = 0;
  Pool(fighter->mainSprite).collisionWord = 0x830004;
  const RingPoint at = gameMap.ProjectToRing(1150, 1300);
  const RingPoint to = gameMap.ProjectToRing(1250, 1300);
  auto* chain = SpawnObject<BOSS_MORVE_CHAIN>(at.screenX, at.screenY, uint8_t{0},
                                              std::atan2(to.screenX - at.screenX, to.screenY - at.screenY));
  auto* sun = SpawnObject<BOSS_MORVE_SOL>(boss);
  ASSERT_NE(sun, nullptr);
  Step(180);
  EXPECT_EQ(Pool(sun->hitSprites[0]).collisionWord, 0u) << "still gathering";
  EXPECT_EQ(fighter->life, 200);
  sounds.clear();
  Step();
  EXPECT_EQ(sounds.starts(44), 1) << "the flash at 180";
  EXPECT_EQ(Pool(sun->hitSprites[0]).collisionWord, 0x400c048cu);
  EXPECT_NE(sun->shadeSprite, 0u);
  Step(25);
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_NEM>(), 0) << "the swelling disc destroyed the fighter";
  EXPECT_EQ(boss->fighterCount, 0);
  EXPECT_GE(chain->counter, BOSS_MORVE_CHAIN::kBreakStart) << "and broke the chain";
  // A core shot flying well clear of the boss, inside the swollen disc.
  auto* shot = SpawnObject<BOSS_MORVE_NEM_CORESHOT>(1080.0f, 1300.0f, 0.0f);
  ASSERT_NE(shot, nullptr);
  Step();
  EXPECT_EQ(shot->counter, 460) << "the disc stops it where it flies";

  gamePlayer.life = 100;
  Step(63);
  EXPECT_EQ(gamePlayer.life, 100) << "the circle on the player is not armed before 270";
  Step();
  EXPECT_EQ(gamePlayer.life, 60) << "40 at 270, far from the sun";
  Step(29);
  EXPECT_TRUE(sun->alive);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_SOL>(), 0);
  EXPECT_EQ(SCREEN_FADE.fadeLeft, 180);
}

// One step is enough for the grip to take hold. The loop then records the stage, the held input
// and the lowest life after each frame until the hole lets go, so a single 8 in the list means
// that stage stood for one frame, and 7 is back by the release. Starting at 300, the player lives
// through the drain with 160 left.
TEST_F(MorveTest, TheBlackHoleCapturesANearPlayerDrainsHim140AndSetsStageEightForOneFrame) {
  BOSS_MORVE* boss = SpawnBoss();
  morve::SetFinalFightStage(7);
  PutPlayer(500, 800);  // within the grip's reach of the centre
  gamePlayer.life = 300;
  auto* hole = SpawnObject<BOSS_MORVE_BLACKHOLE>(boss);
  ASSERT_NE(hole, nullptr);
  StepWithPlayer();
  ASSERT_EQ(hole->state, BOSS_MORVE_BLACKHOLE::kCaptured);
  EXPECT_EQ(gamePlayer.life, 300) << "the grip itself does no harm";
  std::vector<int32_t> stages;
  int32_t held = 0;
  int32_t lowest = gamePlayer.life;
  // The limit of 260 frames ends the loop if the hole never lets go; the state check after it then
  // fails.
  for (int frame = 0; frame < 260 && hole->state == BOSS_MORVE_BLACKHOLE::kCaptured; ++frame) {
    StepWithPlayer();
    stages.push_back(morve::FinalFightStage());
    held += gamePlayer.scriptedInput == 0x210000;
    lowest = std::min(lowest, gamePlayer.life);
  }
  EXPECT_EQ(hole->state, 0);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u) << "let go";
  EXPECT_EQ(lowest, 300 - 140);
  EXPECT_EQ(std::count(stages.begin(), stages.end(), 8), 1);
  EXPECT_EQ(stages.back(), 7);
  EXPECT_GE(held, 239);
  EXPECT_EQ(gamePlayer.velocityY, 10) << "thrown out";
}

// The test walks the count through its steps: blows are ignored at 0, the test itself writes 1, a
// timer makes it 2, and slashes make it 3, 4 and 5. At 5 the stage becomes 10 and the hole is
// closed to blows.
TEST_F(MorveTest, SlashesCountFromTwoToFiveWith160FramesOfImmunityAfterEachRaise) {
  BOSS_MORVE* boss = SpawnBoss();
  morve::SetFinalFightStage(7);
  auto* hole = SpawnObject<BOSS_MORVE_BLACKHOLE>(boss);
  ASSERT_NE(hole, nullptr);
  // A knife and a slash held on the hole's target, close to the centre.
  SpawnObject<enemytest::TestAttack>(kAttackKnife, 10, 1, 500.0f, 200.0f);
  Step(200);
  EXPECT_EQ(Hits(), 0) << "asleep, nothing counts";
  // Written by hand here; in phase 6 the boss brings the count to 1 once no segment stands.
  Hits() = 1;
  sounds.clear();
  Step(120);
  EXPECT_EQ(Hits(), 1);
  Step();
  EXPECT_EQ(Hits(), 2) << "raised 120 frames after the count became 1";
  EXPECT_EQ(sounds.starts(32), 1);
  // 300 frames is well past the 160 of immunity, so it is the knife's kind and not the waiting
  // that keeps the count at 2.
  Step(300);
  EXPECT_EQ(Hits(), 2) << "knives never count";

  // A re-hit interval of 1 lets the slash strike again in the next frame, so the gaps between
  // raises measure the hole's own immunity and not the attack's.
  SpawnObject<enemytest::TestAttack>(kAttackSlash, 10, 1, 500.0f, 200.0f);
  std::vector<int> raisedAt;
  for (int frame = 0; frame < 1000 && morve::FinalFightStage() != 10; ++frame) {
    const int before = Hits();
    Step();
    if (Hits() != before) raisedAt.push_back(frame);
  }
  ASSERT_EQ(raisedAt.size(), 3u);
  EXPECT_EQ(Hits(), 5);
  EXPECT_EQ(morve::FinalFightStage(), 10);
  // 160 frames in which nothing counts, then the next slash does.
  EXPECT_EQ(raisedAt[1] - raisedAt[0], 161);
  EXPECT_EQ(raisedAt[2] - raisedAt[1], 161);
  EXPECT_EQ(Pool(hole->hitSprites[0]).collisionWord, 0u) << "nothing strikes it any more";
  Step(400);
  EXPECT_EQ(Hits(), 5);
}

// The first two shots differ in x and brightness but start at the same height, so watching the dim
// one serves for both. Ten frames at 16 take it from 2500 to 2340.
TEST_F(MorveTest, BlackHoleShotsRiseToTheCentreAndVanishAtItOrAtStageEight) {
  morve::SetFinalFightStage(7);
  auto* dim = SpawnObject<BOSS_MORVE_BHSHOT1>(300.0f, 2500.0f, uint8_t{0});
  auto* bright = SpawnObject<BOSS_MORVE_BHSHOT1>(700.0f, 2500.0f, uint8_t{1});
  ASSERT_NE(dim, nullptr);
  EXPECT_FLOAT_EQ(Pool(dim->mainSprite).color.a, 0.2f);
  EXPECT_FLOAT_EQ(Pool(bright->mainSprite).color.a, 1);
  Step(10);
  EXPECT_FLOAT_EQ(dim->y, 2500 - 160) << "16 a frame, through the map's tiles";
  int frames = 10;
  // The count is tested first, so the loop reads the dim shot's state only while both shots still
  // exist.
  while (test::CountObjects<BOSS_MORVE_BHSHOT1>() == 2 && dim->state != BOSS_MORVE_BHSHOT1::kVanishing &&
         frames < 300) {
    Step();
    ++frames;
  }
  ASSERT_EQ(dim->state, BOSS_MORVE_BHSHOT1::kVanishing);
  const nobra::Sprite& s = Pool(dim->mainSprite);
  // The shot moves in steps and can't be caught exactly on the edge, so the limit is 5000 screen
  // units plus two steps of 16 at the ring's scale there.
  EXPECT_LT(std::hypot(s.pos.x, s.pos.y), 5000 + 16 * gameMap.ProjectToRing(0, dim->y).scale * 2);
  Step(30);
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_BHSHOT1>(), 0) << "both shrank away in 30 frames";

  // Stage 8 ends every rising shot; one at the player costs him 20.
  auto* risen = SpawnObject<BOSS_MORVE_BHSHOT1>(300.0f, 2500.0f, uint8_t{1});
  auto* hit = SpawnObject<BOSS_MORVE_BHSHOT1>(kMorvePlayerX, kMorveStandingY + 20, uint8_t{1});
  gamePlayer.life = 100;
  Step(2);
  EXPECT_EQ(gamePlayer.life, 80);
  EXPECT_EQ(hit->state, BOSS_MORVE_BHSHOT1::kVanishing);
  morve::SetFinalFightStage(8);
  Step();
  EXPECT_EQ(risen->state, BOSS_MORVE_BHSHOT1::kVanishing);
}

// Phase 6 counts the ring's standing segments: one the table had no room for
// when phase 5 made them stands for a broken one, so five broken and one
// never made start the black hole's count as six broken do.
TEST_F(MorveTest, InPhase6ASegmentNeverMadeCountsAsBroken) {
  BOSS_MORVE* boss = SpawnBoss();
  morve::SetFinalFightStage(7);
  for (int32_t k = 0; k < 5; ++k) {
    auto* segment = SpawnObject<BOSS_MORVE_SEGMENT>(k);
    ASSERT_NE(segment, nullptr);
    segment->state = BOSS_MORVE_SEGMENT::kBroken;
    boss->segments[static_cast<size_t>(k)] = ObjRef::Of(segment);
  }
  boss->segments[5] = ObjRef::Of(SpawnObject<BOSS_MORVE_SEGMENT>(5));
  boss->fightPhase = 6;
  boss->counter = 1;
  Step();
  EXPECT_EQ(Hits(), 0) << "the sixth still stands";
  // Only the boss's reference is dropped; the test leaves the segment object alive. The count
  // therefore goes by the boss's six slots, not by the segments in the object table.
  boss->segments[5].reset();
  Step();
  EXPECT_EQ(Hits(), 1);
}

}  // namespace
}  // namespace bosstest
