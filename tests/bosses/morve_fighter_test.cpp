// The fighters the final boss summons, their core shots and core lasers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_fighter.h"
#include "bosses/morve/morve_parts.h"
#include "bosses/morve/morve_spears.h"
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

// The reference names a pool slot, not an owner: it stays readable after the sprite has ended, but
// may then show another object's sprite.
nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

class MorveFighterTest : public MorveTest {
 protected:
  // A fighter beside the player, its appearance over: fighting, at `count`
  // of its cycle.
  BOSS_MORVE_NEM* Fighter(BOSS_MORVE* boss, int32_t count = 1, float worldX = kMorvePlayerX - 200) {
    auto* f = SpawnObject<BOSS_MORVE_NEM>(worldX, kMorveStandingY, boss);
    EXPECT_NE(f, nullptr);
    if (!f) return nullptr;
    // These writes set by hand what the appearance leaves behind, so a test can start anywhere in
    // the cycle without stepping through 121 frames.
    f->phase = BOSS_MORVE_NEM::kFighting;
    f->counter = count;
    f->hitCooldown = 0;
    Pool(f->mainSprite).color.a = 1;
    Pool(f->mainSprite).collisionWord = 0x830004;
    return f;
  }
  std::vector<BOSS_MORVE_NEM_CORELASER*> Lasers() { return test::FindObjects<BOSS_MORVE_NEM_CORELASER>(); }
};

TEST_F(MorveFighterTest, AppearsInItsLightThenFightsAndCountsItselfOnceUntilItDies) {
  BOSS_MORVE* boss = SpawnBoss();
  auto* fighter = SpawnObject<BOSS_MORVE_NEM>(kMorvePlayerX - 200, kMorveStandingY, boss);
  ASSERT_NE(fighter, nullptr);
  // It joins the boss's count as it is made, before its first update.
  EXPECT_EQ(boss->fighterCount, 1);
  const nobra::Sprite& body = Pool(fighter->mainSprite);
  EXPECT_EQ(body.color.a, 0);
  Step();
  ASSERT_GE(fighter->lightSprite, 7001u);
  EXPECT_LT(fighter->lightSprite, 7301u);
  // The first step handled count 0, so these reach 59 and the next one handles 60, where the body
  // appears. It cannot be touched until it starts fighting another 60 frames on.
  Step(59);
  EXPECT_EQ(body.color.a, 0);
  Step();
  EXPECT_EQ(body.color.a, 1) << "shown at 60";
  EXPECT_EQ(body.collisionWord, 0u);
  Step(60);
  EXPECT_EQ(fighter->phase, BOSS_MORVE_NEM::kFighting);
  EXPECT_EQ(fighter->counter, 0);
  EXPECT_EQ(fighter->lightSprite, 0u);
  EXPECT_EQ(body.collisionWord, 0x830004u);

  // Felled by a blow and told to die by the stage in the same frame: it
  // takes itself off the count once.
  fighter->life = 0;
  morve::SetFinalFightStage(7);
  sounds.clear();
  Step();
  EXPECT_EQ(boss->fighterCount, 0);
  EXPECT_EQ(sounds.starts(29), 1);
  // The further steps would show a second subtraction as a count of -1.
  Step(3);
  EXPECT_EQ(boss->fighterCount, 0);
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_NEM>(), 0);

  // One that never got its picture never counts; a cleared world takes
  // fighters away without touching the count.
  morve::SetFinalFightStage(4);
  Fighter(boss);
  // Marking the whole allocation range as taken makes the next sprite request fail. The first
  // fighter is made before this, so it keeps its picture and its place in the count.
  for (int32_t i = nobra::kSpriteAllocFirst; i < nobra::kSpriteAllocEnd; ++i) Pool(i).active = 1;
  auto* stillborn = SpawnObject<BOSS_MORVE_NEM>(0.0f, 1000.0f, boss);
  ASSERT_NE(stillborn, nullptr);
  // The spawn still returns a pointer when the sprite is refused; the failure shows only in alive,
  // which callers have to check.
  EXPECT_EQ(stillborn->alive, 0);
  EXPECT_EQ(boss->fighterCount, 1);
  Step();
  EXPECT_EQ(boss->fighterCount, 1);
}

TEST_F(MorveFighterTest, BlowsAndTheSpearsCategoryDecideItsLife) {
  struct Case {
    const char* what;
    int32_t kind;
    uint8_t phase;
    int32_t lifeAfter;
  };
  const Case cases[] = {
      {"a slash", kAttackSlash, BOSS_MORVE_NEM::kFighting, 150},
      {"a stamp", kAttackStamp, BOSS_MORVE_NEM::kFighting, 200},
      {"the whole screen", kAttackSunBlast, BOSS_MORVE_NEM::kFighting, 200},
      {"a slash in its final volleys", kAttackSlash, BOSS_MORVE_NEM::kFinalVolleys, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    BOSS_MORVE_NEM* fighter = Fighter(SpawnBoss());
    if (c.phase == BOSS_MORVE_NEM::kFinalVolleys) {
      // The stage is used instead of writing the phase directly, because the turn also changes the
      // body's collision word.
      morve::SetFinalFightStage(6);
      Step();
      ASSERT_EQ(fighter->phase, BOSS_MORVE_NEM::kFinalVolleys);
    }
    auto* blow = SpawnObject<enemytest::TestAttack>(c.kind, 50, 10, fighter->x, fighter->y);
    Step();
    blow->alive = 0;
    // A blow of 50 takes a fighter from 200 to 150; a refused one leaves both its life and its
    // flash alone.
    EXPECT_EQ(fighter->life, c.lifeAfter);
    EXPECT_EQ(fighter->flashFrames, c.lifeAfter < 200 ? 30 : 0);
    // The stage outlives ClearWorld, so it is put back here; left at 6, it would turn the next
    // fighter to its final volleys.
    morve::SetFinalFightStage(4);
  }

  // Anything of category 0x80 destroys it at once, in every phase: its own
  // test finds a spear's rod even while the spear unfolds.
  ClearWorld();
  BOSS_MORVE* boss = SpawnBoss();
  BOSS_MORVE_NEM* fighter = Fighter(boss);
  fighter->phase = BOSS_MORVE_NEM::kFinalVolleys;
  Pool(fighter->mainSprite).collisionWord = 0x800004;
  // The spear is placed by the sprite's position, not by the fighter's world x and y, since the
  // overlap is tested between the pictures.
  const nobra::Vec3 at = Pool(fighter->mainSprite).pos;
  SpawnObject<BOSS_MORVE_SPEAR>(at.x, at.y, 0.0f, 0.0f, uint8_t{0}, 1.0f);
  // The hit empties its life in this step, and the next step carries out the death and takes it
  // off the count.
  Step();
  EXPECT_EQ(fighter->life, 0);
  Step();
  EXPECT_EQ(boss->fighterCount, 0);
}

TEST_F(MorveFighterTest, ItsCycleFiresRingsOfCoreShotsOnlyOnceTheBossFightsAndLaserVolleysThatFireTogether) {
  BOSS_MORVE* boss = SpawnBoss();
  boss->fightPhase = 0;
  BOSS_MORVE_NEM* fighter = Fighter(boss, 0);
  // These steps cover counts 0 to 61, one more than the 61 steps that bring out a ring of six
  // below, so a missing ring cannot be blamed on stopping early.
  Step(62);
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_NEM_CORESHOT>(), 0) << "the boss is still in its opening";
  ClearWorld();
  boss = SpawnBoss();
  fighter = Fighter(boss, 0);
  Step(61);
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_NEM_CORESHOT>(), 6);

  // The last volley: eight lasers from 500 on, all at the nearer target,
  // all firing in one frame.
  fighter->counter = 490;
  Step(70);
  std::vector<BOSS_MORVE_NEM_CORELASER*> volley = Lasers();
  ASSERT_EQ(volley.size(), 8u);
  EXPECT_EQ(fighter->state, BOSS_MORVE_NEM::kAimAtPlayer) << "the player stands nearer than the boss";
  for (const auto* laser : volley) EXPECT_TRUE(laser->atPlayer);
  int firedAt = -1;
  for (int i = 0; i < 30 && firedAt < 0; ++i) {
    Step();
    int fired = 0;
    // Life serves as the laser's countdown and reaches 0 in the frame it fires. Lasers made at
    // different counts must therefore start with different countdowns to fire together.
    for (const auto* laser : volley) fired += laser->life == 0;
    if (fired == 0) continue;
    EXPECT_EQ(fired, 8) << "together";
    // The counter has already moved on by the end of the step, so one less is the count at which
    // they fired.
    firedAt = fighter->counter - 1;
  }
  EXPECT_GE(firedAt, 579);
  EXPECT_LE(firedAt, 580);
}

TEST_F(MorveFighterTest, ALaserFliesAlongACurveOntoWhereItsTargetStoodWhenItFired) {
  BOSS_MORVE* boss = SpawnBoss();
  BOSS_MORVE_NEM* fighter = Fighter(boss, 1, kMorvePlayerX - 300);
  // Taken as a copy before the shot, in picture coordinates, so moving the player later does not
  // move the point being checked.
  const nobra::Vec3 target = morve::PlayerPicturePoint();
  // The last argument is the wait before firing; 1 runs out in the first update.
  auto* laser = SpawnObject<BOSS_MORVE_NEM_CORELASER>(fighter, true, boss, 1);
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(Pool(laser->markerSprite).defIndex, 390);
  sounds.clear();
  Step();
  EXPECT_EQ(sounds.starts(24), 1) << "fired in its first update";
  const nobra::Sprite& s = Pool(laser->mainSprite);
  EXPECT_EQ(s.collisionWord, 0x54028u);
  // The player steps aside; the laser goes where he was.
  PutPlayer(kMorvePlayerX + 300, kMorveStandingY);
  // With the firing step this makes ten frames, and the laser is still clearly short of the point.
  // Ten more bring it within 0.05 of the plane's scale there.
  Step(9);
  const float midway = std::hypot(s.pos.x - target.x, s.pos.y - target.y);
  EXPECT_GT(midway, 0.1f * morve::PlaneScale(target));
  Step(10);
  const float k = morve::PlaneScale(target);
  EXPECT_NEAR(s.pos.x, target.x, 0.05f * k);
  EXPECT_NEAR(s.pos.y, target.y, 0.05f * k);
  EXPECT_EQ(laser->state, BOSS_MORVE_NEM_CORELASER::kFlying);
  Step(17);
  EXPECT_EQ(laser->state, BOSS_MORVE_NEM_CORELASER::kEnding) << "frame 35 of its flight ends it untouched";
  sounds.clear();
  Step();
  EXPECT_EQ(sounds.starts(43), 1);
  EXPECT_EQ(s.collisionWord, 0u);
  // Ending takes 61 steps in all: the one with the sound, these 59, and the one that removes it.
  Step(59);
  EXPECT_TRUE(laser->alive);
  Step();
  EXPECT_EQ(Lasers().size(), 0u);
}

TEST_F(MorveFighterTest, ALaserWhoseFighterIsGoneVanishesAndTwoEndingsSoundOnce) {
  BOSS_MORVE* boss = SpawnBoss();
  BOSS_MORVE_NEM* fighter = Fighter(boss);
  SpawnObject<BOSS_MORVE_NEM_CORELASER>(fighter, true, boss, 30);
  SpawnObject<BOSS_MORVE_NEM_CORELASER>(fighter, false, boss, 30);
  Step(5);
  ASSERT_EQ(Lasers().size(), 2u);
  // The lasers are still waiting, with 30 frames of countdown and only 5 gone. They vanish in the
  // step that finds their fighter without life, not when its object is removed.
  fighter->life = 0;
  Step();
  EXPECT_EQ(Lasers().size(), 0u);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_NEM>(), 0);

  fighter = Fighter(boss);
  auto* a = SpawnObject<BOSS_MORVE_NEM_CORELASER>(fighter, true, boss, 1);
  auto* b = SpawnObject<BOSS_MORVE_NEM_CORELASER>(fighter, false, boss, 1);
  Step(4);
  // Both enter their ending in the same frame, so the second must notice that the sound has
  // already started.
  a->state = b->state = BOSS_MORVE_NEM_CORELASER::kEnding;
  sounds.clear();
  Step();
  EXPECT_EQ(sounds.starts(43), 1);
}

TEST_F(MorveFighterTest, ACoreShotCurvesStopsAtItsFirstTouchAndThrowsThePlayer) {
  auto* shot = SpawnObject<BOSS_MORVE_NEM_CORESHOT>(400.0f, 1200.0f, 0.0f);
  ASSERT_NE(shot, nullptr);
  Step(100);
  // A quarter of a degree a frame makes 25 degrees after 100 frames. Heading 0 points along +y, so
  // a negative heading carries the shot toward smaller x.
  EXPECT_NEAR(shot->heading, -100 * kTwoPi / 1440, 1e-4f) << "it turns the negative way";
  EXPECT_GT(shot->y, 1200 + 380);
  EXPECT_LT(shot->x, 400);

  gamePlayer.life = 100;
  auto* hit = SpawnObject<BOSS_MORVE_NEM_CORESHOT>(kMorvePlayerX - 8, kMorveStandingY - 4, kPi);
  Step();
  EXPECT_EQ(gamePlayer.life, 70);
  // The throw follows the line from the shot to the player, not the shot's heading. For an offset
  // of 8 and 4 the speed of 8 splits into about 7.2 and 3.6.
  const float a = std::atan2(gamePlayer.x - hit->x, gamePlayer.y - hit->y);
  EXPECT_FLOAT_EQ(gamePlayer.velocityX, 8 * std::sin(a));
  EXPECT_FLOAT_EQ(gamePlayer.velocityY, 8 * std::cos(a));
  // The touch moves the counter forward to 460, where the shot's ending begins; 61 more steps
  // remove it.
  EXPECT_EQ(hit->counter, 460) << "stopped";
  const float x = hit->x;
  Step();
  EXPECT_EQ(Pool(hit->mainSprite).collisionWord, 0u);
  EXPECT_EQ(hit->x, x);
  Step(59);
  EXPECT_TRUE(hit->alive);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_NEM_CORESHOT>(), 1) << "the first one flies on";
}

TEST_F(MorveFighterTest, TheFightsStageTurnsItToItsFinalVolleysAtTheBoss) {
  struct Case {
    uint8_t stage;
    int32_t firstLaserAfter;
  };
  for (const Case c : {Case{5, 500}, Case{6, 180}}) {
    SCOPED_TRACE(c.stage);
    ClearWorld();
    BOSS_MORVE* boss = SpawnBoss();
    BOSS_MORVE_NEM* fighter = Fighter(boss);
    morve::SetFinalFightStage(c.stage);
    int frames = 0;
    while (Lasers().empty() && frames < 600) {
      Step();
      ++frames;
    }
    // The wait is counted from 0, so the laser appears in step 501 for stage 5 and step 181 for
    // stage 6.
    EXPECT_EQ(frames, c.firstLaserAfter + 1);
    EXPECT_EQ(fighter->phase, BOSS_MORVE_NEM::kFinalVolleys);
    EXPECT_EQ(Pool(fighter->mainSprite).collisionWord, 0x800004u);
    EXPECT_FALSE(Lasers()[0]->atPlayer);
    morve::SetFinalFightStage(4);
  }
}

}  // namespace
}  // namespace bosstest
