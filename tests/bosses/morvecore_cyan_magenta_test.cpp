// The cyan, magenta and seventh rounds' attacks of the core fight, in the
// arena of room 504: the obelisks' breaking, crushing, beams and landings,
// the slashes' arcs, the six-fold slash's blades and marks, and when each
// mark, blast and strike hurts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_cyan.h"
#include "bosses/morvecore/morvecore_cyan_large.h"
#include "bosses/morvecore/morvecore_magenta.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/morvecore_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

constexpr int32_t kSeFlameBurst = 21;

class MorvecoreLateRoundsTest : public MorvecoreTest {
 protected:
  // The director held in a round's intro, which launches nothing.
  BOSS_MORVECORE* HeldIn(uint8_t intro, bool variant = false) {
    BOSS_MORVECORE* d = Director(variant);
    // A count of 200 is past the 180 at which an intro hands over to its round, and past the
    // orders at 0 and 120, so the director just goes on counting.
    Enter(*d, intro, 200);
    return d;
  }
  // An obelisk of the cyan round dropped at x 700, landed on the floor.
  BOSS_MORVECORE_C_OBERISK* LandedObelisk() {
    BOSS_MORVECORE* d = HeldIn(40);
    auto* obelisk = SpawnObject<BOSS_MORVECORE_C_OBERISK>(700.0f, 40.0f, d);
    for (int i = 0; i < 120 && !(obelisk->state == 1 && obelisk->fallSpeed == 0); ++i) Step();
    return obelisk;
  }
};

TEST_F(MorvecoreLateRoundsTest, AnObeliskLosesSixBlocksForEvery300DamageAndEndsWithTheLast) {
  BOSS_MORVECORE_C_OBERISK* obelisk = LandedObelisk();
  ASSERT_EQ(obelisk->blocks, 24);
  // baseY is the top of the column and a block is 20 high, so 24 blocks reach 480 further down, to
  // the floor.
  const float bottom = obelisk->baseY + 20 * 24;
  auto strike = [&](int32_t power) {
    // The attack lives for one update only, so each call lands one blow; the two updates after it
    // let the effects show.
    auto* attack = SpawnObject<enemytest::TestAttack>(kAttackSlash, power, 1, obelisk->x, obelisk->y, 30);
    Step();
    attack->alive = 0;
    Step(2);
  };
  strike(299);
  EXPECT_EQ(obelisk->blocks, 24);
  // Damage adds up across blows: 299 and 1 make the 300 that breaks off six blocks, and life then
  // starts again at 300.
  strike(1);
  EXPECT_EQ(obelisk->blocks, 18);
  EXPECT_EQ(obelisk->life, 300);
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_C_BLOCKCHIP>(), 18);
  // Blocks are numbered from the top, so the 18 that are left are 0 to 17; block 17 is now the
  // lowest and takes the bottom picture.
  EXPECT_EQ(nobra::SpritePool[obelisk->hitSprites[18]].color.a, 0) << "broken off";
  EXPECT_EQ(nobra::SpritePool[obelisk->hitSprites[17]].defIndex, morvecore::kDefObeliskBottom);
  Step(40);
  EXPECT_NEAR(obelisk->baseY + 20 * 18, bottom, 1) << "the shorter column drops onto the floor again";
  // The 600 beyond the first 300 are dropped: two more updates follow inside strike and break
  // nothing further.
  strike(300 * 3);
  EXPECT_EQ(obelisk->blocks, 12) << "one break a frame, whatever the damage";
  obelisk->blocks = 4;
  // The obelisk may be gone when strike returns, so its end is read from an ObjRef, which then
  // turns false, and not through the pointer.
  const ObjRef ref = ObjRef::Of(obelisk);
  strike(300);
  EXPECT_FALSE(ref) << "fewer than six left: broken and gone by the next frame";
}

TEST_F(MorvecoreLateRoundsTest, AnObeliskCrushesOnlyAPlayerWellInsideIt) {
  BOSS_MORVECORE_C_OBERISK* obelisk = LandedObelisk();
  const float ox = obelisk->x, oy = obelisk->y;
  ASSERT_EQ(obelisk->halfWidth, 20);
  ASSERT_EQ(obelisk->halfHeight, 220);
  struct Case {
    float dx, dy;
    bool crushed;
  };
  // Sides: 20 + 10 - 4 = 26; above and below: 220 + 34 - 8 = 246.
  const Case cases[] = {{25.9f, 0, true}, {26, 0, false},   {-26, 0, false},      {0, -245.9f, true},
                        {0, -246, false}, {0, -254, false}, {25.9f, 245.9f, true}};
  // The limits are exclusive: 25.9 crushes and 26 does not. At -254 the player stands exactly on
  // top, 8 outside the limit. The last case is just inside on both axes, so the test is a box and
  // the corner counts.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
    EXPECT_EQ(HurtAt(ox + c.dx, oy + c.dy) > 0, c.crushed);
    // HurtAt runs the world on, so the offsets of the next case hold only if the obelisk has not
    // moved.
    ASSERT_FLOAT_EQ(obelisk->y, oy) << "it rests on the floor";
  }
}

TEST_F(MorvecoreLateRoundsTest, BeamsWhoseBlocksBreakOffVanishWithoutBursting) {
  BOSS_MORVECORE_C_OBERISK* obelisk = LandedObelisk();
  // The update that takes the count from 359 to 360 fires the beams. Every second one of 24 blocks
  // makes 12, and leaving out the lowest makes 11.
  obelisk->counter = 359;
  Step();
  const int made = test::CountObjects<BOSS_MORVECORE_C_OBERISK_SHOT>();
  EXPECT_EQ(made, 11) << "from every second block but the lowest";
  const int bursts = sounds.starts(kSeFlameBurst);
  for (int n = 0; n < 3; ++n) {
    // Life at 0 breaks off six blocks in the next update, so three rounds take the column from 24
    // to 18, 12 and 6.
    obelisk->life = 0;
    Step();
  }
  ASSERT_EQ(obelisk->blocks, 6);
  const auto left = test::FindObjects<BOSS_MORVECORE_C_OBERISK_SHOT>();
  EXPECT_GT(left.size(), 0u);
  EXPECT_LT(static_cast<int>(left.size()), made);
  // offsetY is measured down from the column's top, and six blocks of 20 end at 120; a beam
  // further down has lost its block.
  for (const auto* shot : left) EXPECT_LE(shot->offsetY, 120);
  obelisk->blocks = 0;
  Step(2);
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_C_OBERISK_SHOT>(), 0) << "its obelisk gone, every charge goes";
  EXPECT_EQ(sounds.starts(kSeFlameBurst), bursts);
}

TEST_F(MorvecoreLateRoundsTest, ALargeBlockLandingHardFansItsShotsOnlyOutsideTheVariant) {
  struct Case {
    bool variant;
    float topY;
    int shots;
    bool quake;
  };
  // From the drop height it lands hard; three pixels above the floor, soft.
  const Case cases[] = {{false, 40, 8, true}, {true, 40, 0, true}, {false, 17 * 40 - 203, 0, false}};
  // The block is 200 high and the floor lies at 17 * 40 = 680, so a top at 477 puts its bottom at
  // 677, 3 above the floor. The variant keeps the quake and gives up the shots; a soft landing has
  // neither.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.variant << " from " << c.topY);
    ClearWorld();
    // The quake is a global, so it is zeroed here to make sure the amplitude read below comes from
    // this case's landing.
    SCREEN_QUAKE = {0, 0};
    BOSS_MORVECORE* d = HeldIn(40, c.variant);
    auto* block = SpawnObject<BOSS_MORVECORE_C_OBERISK_L>(600.0f, c.topY, d, 300);
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 200 && block->state != 2; ++i) Step();
    ASSERT_EQ(block->state, 2);
    EXPECT_NEAR(block->baseY + 200, 17 * 40, 0.5f) << "on the floor";
    EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_C_OBERISK_L_SHOT>(), c.shots);
    EXPECT_EQ(SCREEN_QUAKE.amplitude, c.quake ? 3.0f : 0.0f);
  }
}

TEST_F(MorvecoreLateRoundsTest, TheFanRisesInPairsEightFramesApartInnerPairFirst) {
  BOSS_MORVECORE* d = HeldIn(40);
  auto* block = SpawnObject<BOSS_MORVECORE_C_OBERISK_L>(600.0f, 40.0f, d, 300);
  for (int i = 0; i < 200 && block->state != 2; ++i) Step();
  auto shots = test::FindObjects<BOSS_MORVECORE_C_OBERISK_L_SHOT>();
  ASSERT_EQ(shots.size(), 8u);
  // The pair 100 pixels out has just left; each pair further out waits 8
  // frames more.
  int32_t inner = 0;
  for (const auto* shot : shots)
    if (std::fabs(WrapDeltaX(600, shot->x)) < 101) inner = shot->counter;
  EXPECT_EQ(inner, 1);
  for (const auto* shot : shots) {
    const float out = std::fabs(WrapDeltaX(600, shot->x));
    // The shots lie 100, 140, 180 and 220 pixels out on both sides, so their counts are 1, -7, -15
    // and -23; a lower count means a longer wait.
    EXPECT_EQ(shot->counter, inner - static_cast<int32_t>((out - 100) / 40) * 8) << out;
  }
}

TEST_F(MorvecoreLateRoundsTest, ASlashArcsHalfwayToThePlayerLaterEndsExactlyWhereHeStandsAndLasts600Frames) {
  BOSS_MORVECORE* d = Director();
  // Starting at count 1 skips the slash that the director launches itself at count 0 of state 61.
  Enter(*d, 61, 1);
  PutPlayerBody(900, kCoreStandingY);
  gamePlayer.lastMoveX = 0;
  auto* slash = SpawnObject<BOSS_MORVECORE_M_SLASH>(300.0f, 200.0f, d);
  ASSERT_NE(slash, nullptr);
  EXPECT_FLOAT_EQ(slash->end.x, 600);
  EXPECT_FLOAT_EQ(slash->end.y, (200 + kCoreStandingY) / 2);
  const PlanePoint firstControl = slash->control;
  Step(32);
  EXPECT_NEAR(slash->x, 600, 1e-3f) << "the first arc's end";
  EXPECT_NEAR(slash->y, (200 + kCoreStandingY) / 2, 1e-3f);
  EXPECT_NEAR(slash->control.x, 1200 - firstControl.x, 1e-3f) << "the control mirrored through the end";
  // An arc takes 32 updates, so after 96 the third has just ended and life is back at 32 for the
  // next one.
  Step(64);
  EXPECT_NEAR(slash->x, 900, 1e-2f) << "a player who stands still is reached exactly";
  EXPECT_NEAR(slash->y, kCoreStandingY, 1e-2f);
  EXPECT_EQ(slash->life, 32);
  // It swoops on for 600 updates in all, however long the round lasts.
  const ObjRef ref = ObjRef::Of(slash);
  Step(599 - 96);
  EXPECT_TRUE(ref);
  Step();
  EXPECT_FALSE(ref);
}

// The six-fold slash: the five copies keep 240 pixels apart round the ring
// behind the first blade, each turned a sixth further; every blade lays a
// mark every second frame; it ends after 96 updates, or once the round is
// over.
TEST_F(MorvecoreLateRoundsTest, ASixFoldSlashSpreadsItsBladesRoundTheRingAndMarksEverySecondFrame) {
  BOSS_MORVECORE* d = HeldIn(60);
  PutPlayerBody(900, kCoreStandingY);
  auto* slash = SpawnObject<BOSS_MORVECORE_M_SLASH2>(300.0f, 200.0f, d);
  ASSERT_NE(slash, nullptr);
  const ObjRef ref = ObjRef::Of(slash);
  std::set<uint64_t> marks;
  std::vector<int> laid;
  // The slash goes in its 96th update, and that update is still recorded because ref is looked at
  // only when the loop comes round again. The limit of 120 ends the loop if the slash does not.
  for (int update = 0; ref && update < 120; ++update) {
    Step();
    // The set remembers marks already seen, so one that lies there for many frames is counted only
    // in the update it appears.
    laid.push_back(test::CountNew<BOSS_MORVECORE_M_BLOOD2>(marks));
    if (update != 40) continue;
    const nobra::Sprite& first = nobra::SpritePool[slash->mainSprite];
    for (int32_t i = 1; i < 6; ++i) {
      SCOPED_TRACE(i);
      const nobra::Sprite& copy = nobra::SpritePool[slash->hitSprites[static_cast<size_t>(i)]];
      const RingPoint at = ProjectToRing(slash->x + 240.0f * static_cast<float>(i), slash->y);
      EXPECT_NEAR(copy.pos.x, at.screenX, 1e-2f);
      EXPECT_NEAR(copy.pos.y, at.screenY, 1e-2f);
      EXPECT_NEAR(copy.angle - first.angle, static_cast<float>(i) * kTwoPi / 6, 1e-5f);
      EXPECT_EQ(copy.collisionWord, first.collisionWord) << "every blade cuts";
    }
  }
  ASSERT_EQ(laid.size(), 96u);
  for (size_t n = 0; n < laid.size(); ++n) EXPECT_EQ(laid[n], n % 2 == 0 ? 6 : 0) << n;

  slash = SpawnObject<BOSS_MORVECORE_M_SLASH2>(300.0f, 200.0f, d);
  ASSERT_NE(slash, nullptr);
  Step(10);
  // State 67 closes the round, and one update in it ends the slash although only 10 of its 96
  // updates have run.
  Enter(*d, 67);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_M_SLASH2>(), 0) << "the round is over";
}

// How long each of them hurts, counted in the contact passes in which a
// player standing on it loses LIFE.
TEST_F(MorvecoreLateRoundsTest, EachMarkBlastAndStrikeHurtsForItsOwnWindow) {
  struct Case {
    const char* what;
    std::function<OBJ_STATUS*(BOSS_MORVECORE&)> make;
    int firstHurt;  // frame of the first hurting pass
    int passes;
    bool atCore = false;  // the player on the core it is set off on
  };
  const Case cases[] = {
      {"single slash's mark",
       [](BOSS_MORVECORE&) { return SpawnObject<BOSS_MORVECORE_M_BLOOD>(700.0f, 500.0f, 0.0f, 0.0f); }, 31, 30},
      {"six-fold slash's mark",
       [](BOSS_MORVECORE&) { return SpawnObject<BOSS_MORVECORE_M_BLOOD2>(700.0f, 500.0f, 0.0f, 0.0f, 40); }, 1, 100},
      {"core's own blast",
       [](BOSS_MORVECORE& d) { return SpawnObject<BOSS_MORVECORE_C_BOMB>(d.Core(2, 3)->mainSprite); }, 1, 10, true},
      {"strike", [](BOSS_MORVECORE& d) { return SpawnObject<BOSS_MORVECORE_S_SHOT>(700.0f, 500.0f, &d); }, 281, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    BOSS_MORVECORE* d = Director(true);
    // Count 1 is past the strike that the director launches itself at count 0 of state 71, which
    // could hurt the player too.
    Enter(*d, 71, 1);
    const BOSS_MORVECORE_CORE& core = *d->Core(2, 3);
    const float px = c.atCore ? core.x : 700;
    const float py = c.atCore ? core.y : 500;
    OBJ_STATUS* hazard = c.make(*d);
    ASSERT_NE(hazard, nullptr);
    const ObjRef ref = ObjRef::Of(hazard);
    int first = -1, passes = 0;
    // One pass is one frame. The loop runs until the hazard is gone, so any hurting after the
    // expected window would raise the number of passes.
    for (int frame = 1; ref && frame < 400; ++frame) {
      if (HurtAt(px, py) > 0) {
        if (first < 0) first = frame;
        ++passes;
      }
    }
    EXPECT_EQ(first, c.firstHurt);
    EXPECT_EQ(passes, c.passes);
  }
}

TEST_F(MorvecoreLateRoundsTest, TheStrikeStopsFollowingAtFrame240SoALateMoveEscapesIt) {
  for (const bool moves : {false, true}) {
    SCOPED_TRACE(moves);
    ClearWorld();
    BOSS_MORVECORE* d = Director(true);
    Enter(*d, 71, 1);
    PutPlayerBody(1000, 400);
    auto* strike = SpawnObject<BOSS_MORVECORE_S_SHOT>(100.0f, 600.0f, d);
    Step(250);
    EXPECT_NEAR(strike->y, 400, 1) << "it has come to his height, 3 pixels a frame at most";
    const float py = moves ? 480.0f : 400.0f;
    int hurt = 0;
    // These 40 frames take in the strike's hurting frames, 281 to 285. The move of 80 at frame 250
    // comes after the strike has stopped following and before it hurts.
    for (int i = 250; i < 290; ++i) hurt += HurtAt(1000, py) > 0;
    EXPECT_EQ(hurt, moves ? 0 : 5);
  }
}

}  // namespace
}  // namespace bosstest
