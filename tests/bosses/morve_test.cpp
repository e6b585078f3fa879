// The final boss as an object: what it is made of, how it takes blows (the
// counter stance, the guard, the core shots), how touching it hurts, and its
// two spears.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_fighter.h"
#include "bosses/morve/morve_parts.h"
#include "bosses/morve/morve_spears.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/morve_arena.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

constexpr uint32_t kWordCoreShot = 0x54028;

// Returns a live reference, so one taken before a Step shows the sprite's later values, and a test
// can write through it.
nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

// A harmful point in the core shots' category that tests its contacts as a
// core shot does.
class CoreShotProbe : public ESHOT_OBJ {
 public:
  CoreShotProbe(float worldX, float worldY) : ESHOT_OBJ(1) {
    // Far above the 30 life a core shot costs the boss, so a loss that went by the shot's power
    // would show at once.
    power = 500;
    mainSprite = hitSprites[0] = enemytest::MakeHitSprite(worldX, worldY, kWordCoreShot, 10);
  }
  void TestContacts() override { TestContactsAlways(*this); }
};

TEST_F(MorveTest, IsMadeInvulnerableWithItsHitCircleHalosAndFortyEightHiddenOrbs) {
  BOSS_MORVE* boss = SpawnBoss();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->life, 0);
  EXPECT_EQ(boss->fullLife, 1200);
  EXPECT_EQ(boss->power, 30);
  EXPECT_LT(boss->hitCooldown, 0) << "invulnerable until a phase opens it";

  const nobra::Sprite& body = Pool(boss->mainSprite);
  const nobra::Sprite& hit = Pool(boss->hitSprites[0]);
  // Sizes on screen follow the ring's scale at the boss's place, so the expected sizes below are
  // design sizes times s, and their tolerances are scaled too.
  const float s = gameMap.ProjectToRing(boss->x, boss->y).scale;
  EXPECT_EQ(body.defIndex, 371);
  EXPECT_EQ(body.collisionWord, 0u);
  EXPECT_FLOAT_EQ(body.pos.z, 0.6f);
  EXPECT_FLOAT_EQ(body.scale.x, -s) << "facing right shows the picture mirrored";
  EXPECT_EQ(hit.collisionWord, 0x40030004u);
  EXPECT_EQ(hit.drawGroup, 0u);
  EXPECT_NEAR(hit.worldHitRadius, 20 * s, 1e-3f * s);

  int orbs = 0;
  // Halo r is drawn at 0.9 + 0.1 r of that scale: 0.9 for ring 0, 1.2 for ring 3. Index 0 stands
  // for no sprite, so it is ruled out first.
  for (int32_t r = 0; r < BOSS_MORVE::kRings; ++r) {
    ASSERT_NE(boss->haloSprites[r], 0u);
    EXPECT_NEAR(Pool(boss->haloSprites[r]).scale.x, (0.9f + 0.1f * r) * s, 1e-3f * s);
    for (int32_t m = 0; m < BOSS_MORVE::kOrbsPerRing; ++m) {
      const nobra::Sprite& orb = Pool(boss->ringSprite(r, m));
      orbs += orb.active;
      // The picture moves on by two entries a ring, 362, 364, 366, except that ring 3 goes back to
      // 362.
      EXPECT_EQ(orb.defIndex, r == 3 ? 362 : 362 + 2 * r);
      EXPECT_EQ(orb.parent, static_cast<int32_t>(boss->haloSprites[0]));
      EXPECT_EQ(orb.color.a, 0) << "unlit until the opening lights it";
    }
  }
  EXPECT_EQ(orbs, 48);

  // The pictures it cut: pivots, animation chains and hit sizes.
  struct Def {
    int32_t index;
    float left, top;  // the cell's top-left corner, relative to the pivot
    int32_t next, frames;
    float hitRadius;
  };
  // The columns are index, left, top, next, frames and hitRadius. Picture 374 shows for 8 frames
  // and leads back to 371, while 378 has 0 for both next and frames.
  const Def defs[] = {
      {371, -20, 40, 372, 8, 20}, {374, -20, 40, 371, 8, 20}, {378, -40, 40, 0, 0, 20}, {384, -40, 40, 385, 8, 20},
      {380, -20, 40, 0, 0, 15},   {381, -100, 48, 0, 0, 0},   {388, -32, 32, 0, 0, 10}, {391, -63, 63, 0, 0, 46},
  };
  for (const Def& d : defs) {
    SCOPED_TRACE(d.index);
    const nobra::SpriteDef& def = nobra::SpriteDefTable[d.index];
    EXPECT_EQ(def.vertexCount, 4);
    EXPECT_FLOAT_EQ(def.vertices[0].x, d.left);
    EXPECT_FLOAT_EQ(def.vertices[0].y, d.top);
    EXPECT_EQ(def.nextDef, d.next);
    EXPECT_EQ(def.frameTime, d.frames);
    EXPECT_FLOAT_EQ(def.hitRadius, d.hitRadius);
    EXPECT_EQ(def.capsule, 0);
  }
}

// Each case poses a fresh boss, lands one blow and checks what it did. The flash tells the
// outcomes apart: positive for an open hit, negative for a guarded one, 0 for a blow that is
// refused.
TEST_F(MorveTest, BlowsAreRuledByPoseGuardAndKind) {
  struct Case {
    const char* what;
    int32_t pose;
    int32_t guardFrames;
    int32_t kind;
    int32_t power;
    int32_t lost;
    int32_t flash;
    int32_t poseAfter;
  };
  // A guarded blow costs 2/5 of its power in whole numbers: 10 gives 4, 3 gives 1 and 2 gives 0,
  // and even that last one flashes, sounds and starts the cooldown. A slash against an unguarded
  // dash costs double and turns the dash into a recoil. The cross case has the guard up during a
  // dash and still loses the full 10.
  const Case cases[] = {
      {"a first blow", BOSS_MORVE::kStanding, 0, kAttackSlash, 10, 10, 30, BOSS_MORVE::kStanding},
      {"guarded: 2/5 back", BOSS_MORVE::kCharging, 5, kAttackKnife, 10, 4, -30, BOSS_MORVE::kCharging},
      {"guarded, truncated", BOSS_MORVE::kStanding, 5, kAttackSlash, 3, 1, -30, BOSS_MORVE::kStanding},
      {"guarded to nothing", BOSS_MORVE::kStanding, 16, kAttackSlash, 2, 0, -30, BOSS_MORVE::kStanding},
      {"counter stance", BOSS_MORVE::kDashing, 0, kAttackSlash, 10, 20, 60, BOSS_MORVE::kRecoiling},
      {"a dash struck by another kind", BOSS_MORVE::kDashing, 5, kAttackCross, 10, 10, 30, BOSS_MORVE::kDashing},
      {"a stamp", BOSS_MORVE::kStanding, 0, kAttackStamp, 10, 0, 0, BOSS_MORVE::kStanding},
      {"the whole screen", BOSS_MORVE::kDashing, 0, kAttackSunBlast, 10, 0, 0, BOSS_MORVE::kDashing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    BOSS_MORVE* boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    boss->state = c.pose;
    boss->moveSpeed = c.pose == BOSS_MORVE::kDashing ? 8 : 0;
    boss->moveAngle = 1;
    // The guard counts down once in the update before the blow lands.
    boss->guardFrames = c.guardFrames == 0 ? 0 : c.guardFrames + 1;
    sounds.clear();
    EXPECT_EQ(Strike(*boss, c.kind, c.power, 12), c.lost);
    EXPECT_EQ(boss->flashFrames, c.flash);
    EXPECT_EQ(boss->pose(), c.poseAfter);
    const bool accepted = c.kind != kAttackStamp && c.kind != kAttackSunBlast;
    EXPECT_EQ(boss->hitCooldown, accepted ? 12 : 0) << "the blow's re-hit interval";
    EXPECT_EQ(sounds.starts(26), c.flash < 0 ? 1 : 0) << "the guard sound";
    if (c.poseAfter == BOSS_MORVE::kRecoiling) {
      EXPECT_FLOAT_EQ(boss->moveSpeed, -3);
      EXPECT_EQ(Pool(boss->mainSprite).defIndex, 371);
      EXPECT_FLOAT_EQ(boss->pushStrength, 2);
      // The push runs along the dash, shrinking by 5 % a frame.
      Step();
      // The push uses the strength from before the decay: 2 goes into this frame, then it drops to
      // 2 * 0.95 = 1.9. Angles count from the +y axis, so sine gives x and cosine gives y; at an
      // angle of 1 the two differ, which would show a swap.
      EXPECT_FLOAT_EQ(gamePlayer.pushX, std::sin(1.0f) * 2);
      EXPECT_FLOAT_EQ(gamePlayer.pushY, std::cos(1.0f) * 2);
      EXPECT_FLOAT_EQ(boss->pushStrength, 1.9f);
    }
  }
}

TEST_F(MorveTest, ACoreShotCostsThirtyWhateverItsPowerEvenWhileInvulnerable) {
  BOSS_MORVE* boss = SpawnBoss();
  ASSERT_NE(boss, nullptr);
  // A cooldown above 0 holds off ordinary blows. The core shot ignores it and overwrites it with
  // 1, far below what counting down from 100 would leave.
  boss->hitCooldown = 100;
  sounds.clear();
  auto* shot = SpawnObject<CoreShotProbe>(boss->x, boss->y);
  Step();
  EXPECT_EQ(boss->life, -30);
  EXPECT_EQ(boss->flashFrames, 60);
  EXPECT_EQ(boss->hitCooldown, 1);
  EXPECT_EQ(sounds.starts(15), 1);
  shot->alive = 0;
  // From phase 5 on nothing but core shots reaches it.
  Pool(boss->hitSprites[0]).collisionWord = 0x40000004;
  // The word set above is the boss's first 0x40030004 without its 0x30000 bits; with those gone
  // even a slash of 50 takes nothing.
  EXPECT_EQ(Strike(*boss, kAttackSlash, 50), 0);
}

TEST_F(MorveTest, TouchingItHurtsAndThrowsThePlayerOnlyWhileItCanBeStruck) {
  BOSS_MORVE* boss = SpawnBoss(kMorvePlayerX + 10, kMorveStandingY);
  ASSERT_NE(boss, nullptr);
  const int32_t full = gamePlayer.life = 200;
  Step(5);
  EXPECT_EQ(gamePlayer.life, full) << "held invulnerable, it touches nobody";
  // The boss is made with a negative cooldown. Setting it to 0 opens it to blows and makes its
  // touch harmful as well.
  boss->hitCooldown = 0;
  Step();
  EXPECT_EQ(gamePlayer.life, full - 30);
  const float a = std::atan2(gamePlayer.x - boss->x, gamePlayer.y - boss->y);
  EXPECT_FLOAT_EQ(gamePlayer.velocityX, 4 * std::sin(a));
  EXPECT_FLOAT_EQ(gamePlayer.velocityY, 4 * std::cos(a));
}

TEST_F(MorveTest, OrbsCircleInOpposedRingsAndInvertWhileGuarding) {
  BOSS_MORVE* boss = SpawnBoss();
  ASSERT_NE(boss, nullptr);
  Step(29);
  const int32_t t = boss->tick;
  for (int32_t r : {0, 1}) {
    // Orb 3 of 12 starts at 90 degrees, and each tick turns ring 0 back and ring 1 on by one
    // degree. At tick 30, ring 0 would have it at 60 degrees: x = 70 * 0.866 = 60.6, y = 20 * 0.5
    // + 10 = 20, and a width factor of 0.5.
    const float theta = 3 * kTwoPi / 12 + (r == 1 ? 1.0f : -1.0f) * t * kTwoPi / 360;
    const nobra::Sprite& orb = Pool(boss->ringSprite(r, 3));
    EXPECT_NEAR(orb.pos.x, 70 * std::sin(theta), 1e-3f);
    EXPECT_NEAR(orb.pos.y, 20 * std::cos(theta) + 10, 1e-3f);
    EXPECT_NEAR(orb.scale.x, std::cos(theta), 1e-5f);
    EXPECT_EQ(orb.srcBlend, nobra::kBlendSrcAlpha);
  }
  // An accepted blow raises the guard, whatever it costs. Sixteen more updates run its count down
  // to 0, and the orbs' blend follows one update behind.
  Strike(*boss, kAttackSlash, 1);
  Step(16);
  EXPECT_EQ(boss->guardFrames, 0);
  EXPECT_EQ(Pool(boss->ringSprite(2, 0)).srcBlend, nobra::kBlendInvDestColor) << "placed before the count runs out";
  Step();
  EXPECT_EQ(Pool(boss->ringSprite(2, 0)).srcBlend, nobra::kBlendSrcAlpha);
}

TEST_F(MorveTest, ABrokenOrbRingFadesOutAndFliesApart) {
  BOSS_MORVE* boss = SpawnBoss();
  ASSERT_NE(boss, nullptr);
  // Orbs are made unlit, so they are lit here first; otherwise the final check for alpha 0 would
  // pass without a fade.
  for (int32_t m = 0; m < BOSS_MORVE::kOrbsPerRing; ++m) Pool(boss->ringSprite(2, m)).color.a = 1;
  sounds.clear();
  boss->BreakOrbRing(2);
  EXPECT_EQ(sounds.starts(33), 1);
  Step(32);
  for (int32_t m = 0; m < BOSS_MORVE::kOrbsPerRing; ++m) EXPECT_EQ(Pool(boss->ringSprite(2, m)).color.a, 0);
}

// ---- The last bar -------------------------------------------------------------

TEST_F(MorveTest, InItsLastBarItDodgesTheNearestCoreShotFlyingAtIt) {
  BOSS_MORVE* boss = SpawnBoss();
  ASSERT_NE(boss, nullptr);
  // One living fighter keeps the special attack of the next test from being armed, so the dash
  // seen below is the dodge.
  boss->fightPhase = 4;
  boss->counter = 300;
  boss->life = 500;
  boss->hitCooldown = 1000;
  boss->fighterCount = 1;
  // A shot 60 to its left flying along the ring at it, and one behind it
  // flying away.
  auto* at = SpawnObject<BOSS_MORVE_NEM_CORESHOT>(boss->x - 60, boss->y, kPi / 2);
  // This shot is the nearer one, 40 against 60, so a choice by distance alone would pick it. Only
  // its flight away from the boss rules it out.
  SpawnObject<BOSS_MORVE_NEM_CORESHOT>(boss->x + 40, boss->y, kPi / 2);
  ASSERT_NE(at, nullptr);
  sounds.clear();
  Step();
  EXPECT_EQ(boss->pose(), BOSS_MORVE::kDashing);
  EXPECT_FLOAT_EQ(boss->moveSpeed, 30);
  EXPECT_EQ(sounds.starts(31), 1);
  const float shotAngle = Pool(at->mainSprite).angle;
  const float ringAngle = gameMap.ProjectToRing(boss->x, boss->y).angle;
  // The boss's moveAngle is relative to the ring at its place, while the shot's sprite angle is a
  // screen angle, so the ring's angle is added before comparing. remainder folds the difference
  // into -pi to pi, and fabs accepts a step to either side.
  const float side = std::remainder(boss->moveAngle + ringAngle - shotAngle, kTwoPi);
  EXPECT_NEAR(std::fabs(side), kPi / 2, 0.05f) << "it steps aside across the shot's flight";
  Step(9);
  EXPECT_EQ(boss->pose(), BOSS_MORVE::kDashing);
  Step();
  EXPECT_EQ(boss->pose(), BOSS_MORVE::kCharging) << "a dodge moves it for 10 frames";
  EXPECT_EQ(boss->moveSpeed, 0);
}

TEST_F(MorveTest, ItsSpecialAttackIsArmedOnlyWhileNoFighterLives) {
  for (const int32_t fighters : {1, 0}) {
    SCOPED_TRACE(fighters);
    ClearWorld();
    BOSS_MORVE* boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
    boss->fightPhase = 4;
    boss->counter = 200;
    boss->life = 500;
    boss->hitCooldown = 1000;
    boss->fighterCount = fighters;
    Step();
    EXPECT_EQ(boss->attackStep, fighters == 0 ? 2 : 0);
    Step(30);
    EXPECT_EQ(test::CountObjects<BOSS_MORVE_DELAYSPEAR>(), fighters == 0 ? 24 : 0)
        << "three rings of eight round the player";
  }
}

// ---- Spears -----------------------------------------------------------------

// Screen points of the world point and of a point `ahead` world pixels
// further along the ring from it.
nobra::Vec3 At(float x, float y) {
  // Spears are made from screen coordinates, while the tests choose places by world x and y, so
  // the point goes through the ring projection first.
  const RingPoint p = gameMap.ProjectToRing(x, y);
  return {p.screenX, p.screenY, 0};
}

TEST_F(MorveTest, ASpearUnfoldsInPlaceSpinningOnceThenFliesUntilItsSixtiethFrame) {
  PutPlayer(kMorvePlayerX, kMorveStandingY - 600);  // out of the way
  const nobra::Vec3 from = At(400, 1500);
  const nobra::Vec3 to = At(600, 1500);
  const float heading = morve::PlaneHeading(from, to);
  sounds.clear();
  auto* spear = SpawnObject<BOSS_MORVE_SPEAR>(from.x, from.y, heading, 10.0f, uint8_t{1}, 1.0f);
  ASSERT_NE(spear, nullptr);
  EXPECT_EQ(sounds.starts(34), 1);
  EXPECT_NEAR(spear->x, 400, 0.01f);
  EXPECT_EQ(Pool(spear->hitSprites[0]).collisionWord, 0x500a8u);
  Step(16);
  const nobra::Sprite& s = Pool(spear->mainSprite);
  EXPECT_NEAR(s.pos.x, from.x, 1e-2f) << "it stays where it was made while it unfolds";
  EXPECT_NEAR(s.pos.y, from.y, 1e-2f);
  // The picture is turned half a circle from its heading, hence the added pi. remainder drops
  // whole turns, so a spin that comes full circle compares as 0.
  EXPECT_NEAR(std::remainder(s.angle - (heading + kPi), kTwoPi), 0, 1e-4f) << "one whole turn";
  Step(10);
  const float m = morve::PlaneScale(s.pos);
  const float flown = std::hypot(s.pos.x - from.x, s.pos.y - from.y);
  // Dividing by the scale m turns screen pixels into world pixels, and dividing by the 10 updates
  // of flight gives a speed. The scale is taken at the end point alone, which the wide tolerance
  // allows for.
  EXPECT_NEAR(flown / (10 * m), 10, 0.3f) << "10 world pixels a frame along its heading";
  EXPECT_NEAR(std::remainder(morve::PlaneHeading(from, s.pos) - heading, kTwoPi), 0, 1e-3f);
  EXPECT_GT(spear->x, 480);
  // 16 updates of unfolding, 10 of flight and these 34 make 60. The next one removes the spear, so
  // it is then counted instead of read through the pointer.
  Step(34);
  EXPECT_TRUE(spear->alive) << "60 updates";
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_SPEAR>(), 0);
}

TEST_F(MorveTest, ADelayedSpearDriftsHiddenThenAimsOnceBacksOffAndShoots) {
  const nobra::Vec3 from = At(kMorvePlayerX - 300, kMorveStandingY - 300);
  auto* spear = SpawnObject<BOSS_MORVE_DELAYSPEAR>(from.x, from.y, 0.0f, 4.0f, uint8_t{0}, 9);
  ASSERT_NE(spear, nullptr);
  const nobra::Sprite& s = Pool(spear->mainSprite);
  const nobra::Sprite& rod = Pool(spear->hitSprites[0]);
  EXPECT_EQ(s.drawGroup, 0u);
  EXPECT_EQ(rod.collisionWord, 0u);
  Step(9);
  // life holds the delay of 9 and has run down to 0, while counter, the attack's own clock, has
  // not started yet.
  EXPECT_EQ(spear->life, 0);
  EXPECT_EQ(spear->counter, 0);
  EXPECT_EQ(s.drawGroup, 0u) << "hidden through its whole delay";
  sounds.clear();
  Step();
  EXPECT_EQ(s.drawGroup, 1u);
  EXPECT_EQ(sounds.starts(34), 1);
  const nobra::Vec3 player = morve::PlayerPicturePoint();
  const float aim = morve::PlaneHeading(s.pos, player);
  EXPECT_NEAR(std::remainder(s.angle - (aim + kPi), kTwoPi), 0, 1e-4f) << "turned to face the player";
  const float before = std::hypot(player.x - s.pos.x, player.y - s.pos.y);
  Step(7);
  EXPECT_GT(std::hypot(player.x - s.pos.x, player.y - s.pos.y), before) << "it backs off";
  Step(8);
  EXPECT_EQ(rod.collisionWord, 0u);
  // The update that showed the spear was attack frame 0, so after the 7 and 8 updates above this
  // one is frame 16.
  Step();
  EXPECT_EQ(rod.collisionWord, 0x50088u) << "armed at attack frame 16";
  PutPlayer(kMorvePlayerX + 600, kMorveStandingY);
  // 17 updates of attack and these 43 make 60, as for the plain spear; the delay comes on top.
  Step(43);
  EXPECT_NEAR(std::remainder(s.angle - (aim + kPi), kTwoPi), 0, 1e-4f) << "it never steers again";
  EXPECT_TRUE(spear->alive);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_DELAYSPEAR>(), 0);
}

TEST_F(MorveTest, ASpearStrikesThePlayerOnceWithSparksAndPushesHimAlongItsFlight) {
  const nobra::Vec3 at = morve::PlayerPicturePoint();
  const float heading = 0.3f;
  auto* spear = SpawnObject<BOSS_MORVE_SPEAR>(at.x, at.y, heading, 0.0f, uint8_t{0}, -1.0f);
  ASSERT_NE(spear, nullptr);
  gamePlayer.life = 100;
  sounds.clear();
  Step(16);
  EXPECT_EQ(gamePlayer.life, 100) << "harmless while it unfolds";
  Step();
  EXPECT_EQ(gamePlayer.life, 80);
  EXPECT_EQ(gamePlayer.invulnFrames, 60);
  EXPECT_EQ(sounds.starts(16), 1);
  // Along the heading in world terms, within 5 degrees.
  const float world = heading - spear->x / gameMap.radius;
  // The world heading above is the screen heading less the ring's turn at the spear, x divided by
  // the radius, because the player's velocity is in world terms.
  const float pushed = std::atan2(gamePlayer.velocityX, gamePlayer.velocityY);
  EXPECT_NEAR(std::hypot(gamePlayer.velocityX, gamePlayer.velocityY), 4, 1e-4f);
  EXPECT_LE(std::fabs(std::remainder(pushed - world, kTwoPi)), kTwoPi / 72 + 1e-4f);
  Step(10);
  EXPECT_EQ(gamePlayer.life, 80) << "the blinking player is not struck again";
  EXPECT_TRUE(spear->alive) << "a touch does not spend it";
}

TEST_F(MorveTest, ASpearWithoutARodIsMadeDead) {
  // Every slot but the last is taken, so one sprite can still be had: enough for a picture, but
  // not for the rod as well. A spear that fails this way is still returned as an object, with
  // alive at 0, and the next update clears it away.
  for (int32_t i = nobra::kSpriteAllocFirst; i < nobra::kSpriteAllocEnd - 1; ++i) Pool(i).active = 1;
  auto* spear = SpawnObject<BOSS_MORVE_SPEAR>(0.0f, 40000.0f, 0.0f, 10.0f, uint8_t{0}, 1.0f);
  auto* delayed = SpawnObject<BOSS_MORVE_DELAYSPEAR>(0.0f, 40000.0f, 0.0f, 1.0f, uint8_t{0}, 5);
  ASSERT_NE(spear, nullptr);
  ASSERT_NE(delayed, nullptr);
  EXPECT_EQ(spear->alive, 0);
  EXPECT_EQ(delayed->alive, 0);
  EXPECT_EQ(spear->hitSprites[0], 0u);
  Step();
  EXPECT_EQ(Objects(), 0);
}

}  // namespace
}  // namespace bosstest
