// What each core carries (its platforms, its flash and its shield) and the
// seventh round's lane lines, in the arena of room 504.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_lines.h"
#include "bosses/morvecore/morvecore_platforms.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/morvecore_fixture.h"
#include "tests/support/effect_probe.h"
#include "tests/support/object_probe.h"
#include "tests/support/sound_log.h"

namespace bosstest {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int32_t kSeGuard = 26;

BOSS_MORVECORE_FLOOR* Platform(BOSS_MORVECORE_CORE& core, int32_t slot) {
  return core.floorSlots[static_cast<size_t>(slot)].getAs<BOSS_MORVECORE_FLOOR>();
}

using MorvecorePartsTest = MorvecoreTest;

TEST_F(MorvecorePartsTest, APlatformGlidesOutOntoTheRingInFortyFramesAndCarriesItsRider) {
  BOSS_MORVECORE* director = Director();
  BOSS_MORVECORE_CORE& core = *director->Core(2, 2);
  BOSS_MORVECORE_FLOOR& floor = *Platform(core, 1);
  EXPECT_EQ(floor.mode, 2);
  core.Order(1);
  // At about 1/40 a step the blend is near 0.975 after 39 steps, clearly under the 0.99 bound, so
  // a glide one frame too quick would fail here.
  Step(39);
  EXPECT_LT(floor.ringBlend, 0.99f);
  Step();
  EXPECT_NEAR(floor.ringBlend, 1, 1e-4f) << "out in 40 frames";
  // The sum of the steps falls a hair short of 1, so one more step goes
  // past it before the blend settles.
  Step(2);
  EXPECT_EQ(floor.ringBlend, 1);
  // Slot 1 stands 80 pixels to the right of its core, level with it.
  EXPECT_NEAR(WrapDeltaX(core.x + 80, floor.x), 0, 0.05f);
  EXPECT_NEAR(floor.y, core.y, 0.05f);
  EXPECT_NEAR(floor.halfWidth, 15, 0.01f);

  // A rider on it goes where it goes.
  PlacePlayer(floor.x, floor.y - floor.halfHeight - 34);
  // Ten frames give the player time to settle before the test asks which floor he rides; the
  // offset taken below means something only once he is on it.
  StepWithPlayer(10);
  ASSERT_EQ(gamePlayer.RiddenFloor(), &floor);
  const float offset = WrapDeltaX(floor.x, gamePlayer.x);
  float carried = 0;
  for (int i = 0; i < 30; ++i) {
    const float before = gamePlayer.x;
    StepWithPlayer();
    // Each frame's move is wrapped before it is added, so crossing the ring's seam does not count
    // as a jump of a whole circumference.
    carried += WrapDeltaX(before, gamePlayer.x);
  }
  EXPECT_NEAR(carried, 30, 0.1f) << "row 2 turns a pixel a frame in the wait";
  EXPECT_NEAR(WrapDeltaX(floor.x, gamePlayer.x), offset, 0.1f);

  // Called back, it rings the picture again after 40 frames.
  core.Order(2);
  // 40 frames of glide and the same 2 to settle as on the way out, since the exact comparison with
  // 0 needs the blend to have come to rest.
  Step(42);
  EXPECT_EQ(floor.ringBlend, 0);
  EXPECT_LT(std::fabs(WrapDeltaX(core.x, floor.x)), 40);
}

TEST_F(MorvecorePartsTest, APlatformHeldMidGlideStaysThereAndShakesOnlyInMode200) {
  BOSS_MORVECORE* director = Director();
  BOSS_MORVECORE_CORE& core = *director->Core(1, 4);
  BOSS_MORVECORE_FLOOR& floor = *Platform(core, 3);
  core.Order(1);
  // About half way out, so a glide in either direction would show as a change of the blend.
  Step(20);
  const float blend = floor.ringBlend;
  floor.mode = morvecore::kPlatformHeld;
  Step(30);
  EXPECT_EQ(floor.ringBlend, blend);

  // Where the platform would stand unshaken, from its core as it stands.
  auto jitter = [&] {
    const nobra::Sprite& picture = nobra::SpritePool[core.mainSprite];
    const nobra::Sprite& s = nobra::SpritePool[floor.mainSprite];
    // A slot's angle is slot * 60 + 30 degrees, with sine across and cosine down. Slot 3 gives 210
    // degrees, so its place is 40 pixels left of the core and about 69 above it; slot 1 gives 90
    // degrees, 80 pixels straight to the right.
    const float a = 3 * kPi / 3 + kPi / 6;
    const RingPoint anchor = ProjectToRing(core.x + 80 * std::sin(a), core.y + 80 * std::cos(a));
    // The other end of the glide: a point on the circle round the core's picture, at the angle the
    // platform's own sprite has now.
    const float qx = picture.pos.x + 38 * picture.scale.x * std::sin(s.angle);
    const float qy = picture.pos.y + 38 * picture.scale.x * std::cos(s.angle);
    // Taking the unshaken blend of both ends from the drawn position leaves only the shake. It is
    // divided by the picture's scale below, so the limit of 4 holds at any scale.
    const float jx = s.pos.x - ((1 - blend) * qx + blend * anchor.screenX);
    const float jy = s.pos.y - ((1 - blend) * qy + blend * anchor.screenY);
    return std::max(std::fabs(jx), std::fabs(jy)) / picture.scale.x;
  };
  Step();
  EXPECT_NEAR(jitter(), 0, 1e-3f);
  floor.mode = morvecore::kPlatformShake;
  float widest = 0;
  // A single frame's shake may be tiny, so the widest of 40 is kept.
  for (int i = 0; i < 40; ++i) {
    Step();
    widest = std::max(widest, jitter());
  }
  EXPECT_EQ(floor.ringBlend, blend) << "it glides in neither direction";
  EXPECT_GT(widest, 1);
  EXPECT_LE(widest, 4.001f) << "up to 4 times the core's picture scale";
}

TEST_F(MorvecorePartsTest, APlatformStruckFlashesAndClinksButTheSunBlastAndTheStampLeaveIt) {
  BOSS_MORVECORE* director = Director();
  BOSS_MORVECORE_FLOOR& floor = *Platform(*director->Core(2, 0), 4);
  Step();
  // The slash must come last: its flash and cooldown would still be running when the other two
  // kinds expect 0.
  for (const int32_t kind : {kAttackSunBlast, kAttackStamp, kAttackSlash}) {
    SCOPED_TRACE(kind);
    const int before = sounds.starts(kSeGuard);
    auto* attack = SpawnObject<enemytest::TestAttack>(kind, 100, 12, floor.x, floor.y);
    Step();
    attack->alive = 0;
    const bool counts = kind == kAttackSlash;
    EXPECT_EQ(sounds.starts(kSeGuard) - before, counts ? 1 : 0);
    EXPECT_EQ(floor.flashFrames, counts ? 30 : 0);
    // 12 is the third number given to the attack above, so the cooldown comes from the attack and
    // not from the platform.
    EXPECT_EQ(floor.hitCooldown, counts ? 12 : 0);
  }
  EXPECT_EQ(floor.life, 0) << "it takes no harm";
  Step(30);
  EXPECT_EQ(floor.flashFrames, 0);
  EXPECT_EQ(nobra::SpritePool[floor.mainSprite].color.b, 1);
  EXPECT_EQ(nobra::SpritePool[floor.mainSprite].color.r, 1) << "the flash ends on white";
}

TEST_F(MorvecorePartsTest, TheFlashHangsOnItsCoreForSixtyFramesAndHurtsEvenADashingPlayer) {
  BOSS_MORVECORE* director = Director();
  BOSS_MORVECORE_CORE& core = *director->Core(0, 3);
  auto* flash = SpawnObject<BOSS_MORVECORE_FLASH>(&core);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(nobra::SpritePool[flash->mainSprite].parent, static_cast<int32_t>(core.mainSprite));
  EXPECT_EQ(HurtAt(core.x, core.y + 40, kWordPlayerDashing), 30);
  // The pass above was update 1 and these make 58, so the next HurtAt runs the 59th and the Step
  // after it the 60th.
  Step(57);
  EXPECT_EQ(HurtAt(core.x, core.y), 30) << "its last pass, after its 59th update";
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_FLASH>(), 0) << "ended by its 60th";
}

TEST_F(MorvecorePartsTest, TheShieldStaysUntilItsCoreIsSpent) {
  BOSS_MORVECORE* director = Director(true);
  BOSS_MORVECORE_CORE& core = *director->Core(0, 1);
  const ObjRef shield = ObjRef::Of(SpawnObject<BOSS_MORVECORE_SHIELD>(&core));
  ASSERT_TRUE(shield);
  EXPECT_EQ(HurtAt(core.x + 30, core.y, kWordPlayerDashing), 40);
  // Drawn as a hexagon of sparks 100 pixels round its core, each side a
  // line from one corner to the next.
  constexpr int32_t kDefLineStart = 300;
  for (int k = 0; k < 6; ++k) {
    // Corners lie 60 degrees apart, starting at 30: k = 0 is 50 pixels right of the core and about
    // 87 below it. One line starting at each corner makes the closed hexagon.
    const float t = static_cast<float>(k) * kTwoPi / 6 + kPi / 6;
    EXPECT_EQ(test::UsedEffectsNear(kDefLineStart, core.x + 100 * std::sin(t), core.y + 100 * std::cos(t), 1), 1) << k;
  }
  // Whatever the fight does meanwhile (the wait, the intro, the red round).
  Step(300);
  // The last value that still counts as unspent; the shield must outlive it and go at 0.
  core.life = 1;
  Step();
  EXPECT_TRUE(shield);
  core.life = 0;
  Step();
  EXPECT_FALSE(shield);
}

// ---- Lane lines ------------------------------------------------------------------

class LaneLineTest : public MorvecorePartsTest {
 protected:
  void SetUp() override {
    MorvecorePartsTest::SetUp();
    director = Director(true);
    // The lines last while the director stays in this round; the tests below move it to 77 or 47
    // to start the fade.
    Enter(*director, 71);
  }
  BOSS_MORVECORE* director = nullptr;
};

// Warning for 120 frames, then live while the round lasts, then 60 frames of
// fade, all without a hit, and the end.
TEST_F(LaneLineTest, ALineWarnsThenHurtsWhileTheRoundLastsThenFadesAndEnds) {
  // Between grey cores 0 and 2 of row 1; its middle (x, y) sags inward of
  // the row, as the line runs straight on the screen.
  auto* line = SpawnObject<BOSS_MORVECORE_LINER>(uint8_t{0}, 6, 8, director);
  ASSERT_NE(line, nullptr);
  // The next HurtAt makes 119 updates and must cost nothing; the one after it is the 120th, the
  // first that hurts.
  Step(118);
  EXPECT_LT(line->y, 320 - 100);
  EXPECT_EQ(HurtAt(line->x, line->y), 0) << "the warning's last pass, its count still -1";
  EXPECT_EQ(HurtAt(line->x, line->y), 15);
  EXPECT_EQ(HurtAt(line->x, line->y, kWordPlayerDashing), 0) << "a red line lets a dash through";
  Enter(*director, 77);
  for (int i = 0; i < 59; ++i) {
    EXPECT_EQ(HurtAt(line->x, line->y), 0) << i;
    // Stops the test if the line ends early, since the next pass reads its position through the
    // plain pointer.
    ASSERT_EQ(test::CountObjects<BOSS_MORVECORE_LINER>(), 1) << i;
  }
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_LINER>(), 0);
}

TEST_F(LaneLineTest, ALineMadeOutsideTheRoundFadesAtOnceAndOneOnASingleCoreIsShort) {
  auto* line = SpawnObject<BOSS_MORVECORE_LINER>(uint8_t{1}, 3, 3, director);
  Step();
  const nobra::Sprite& capsule = nobra::SpritePool[line->mainSprite];
  const float s = capsule.scale.x / 4;
  // s is a quarter of the width, so this asks for a height equal to the width: with both ends on
  // one core the capsule gains no length.
  EXPECT_FLOAT_EQ(capsule.scale.y, 4 * s);
  // The line is one update old, still deep in its warning, so being gone 60 frames later shows
  // that the fade does not wait for the warning to finish.
  Enter(*director, 47);
  Step(60);
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_LINER>(), 0);
}

TEST_F(LaneLineTest, AVerticalLineHitsOnlyBetweenItsCoreAndItsHeight) {
  BOSS_MORVECORE_CORE& core = *director->Core(1, 2);
  // Cores are numbered six to a row: 8 is row 1, column 2; 14 is row 2, column 2; 16 is row 2,
  // column 4. The last number is the world height the line runs to, so one line goes down, one
  // goes up and one ends level with its core.
  auto* down = SpawnObject<BOSS_MORVECORE_LINER2>(uint8_t{1}, 8, 0.0f, 640.0f, director);
  auto* up = SpawnObject<BOSS_MORVECORE_LINER2>(uint8_t{1}, 14, 0.0f, 40.0f, director);
  auto* flat = SpawnObject<BOSS_MORVECORE_LINER2>(uint8_t{1}, 16, 0.0f, 520.0f, director);
  ASSERT_TRUE(down && up && flat);
  Step(120);
  EXPECT_EQ(HurtAt(core.x, 500, kWordPlayerDashing), 15) << "below its core";
  EXPECT_EQ(HurtAt(core.x, 300), 0) << "above its core";
  EXPECT_EQ(HurtAt(core.x + 40, 500), 0);
  const BOSS_MORVECORE_CORE& low = *director->Core(2, 2);
  // A line running upwards keeps a negative half height, and the hit test has to work with that
  // sign.
  EXPECT_LT(up->halfHeight, 0);
  EXPECT_EQ(HurtAt(low.x, 300), 15) << "between the top and its core";
  EXPECT_EQ(HurtAt(low.x, 600), 0);
  const BOSS_MORVECORE_CORE& level = *director->Core(2, 4);
  EXPECT_EQ(flat->halfHeight, 0);
  EXPECT_EQ(HurtAt(level.x, 520), 0) << "half height 0 never hits";
}

TEST_F(LaneLineTest, ALineAlongTheRingCoversTheStretchToTheNextCoreAcrossTheSeam) {
  auto* line = SpawnObject<BOSS_MORVECORE_TLINER>(uint8_t{0}, 5, 0, director);
  ASSERT_NE(line, nullptr);
  Step(120);
  const BOSS_MORVECORE_CORE& a = *director->Core(0, 5);
  // Despite its name the field holds the whole stretch, from this core to the next. Columns 5 and
  // 0 are 1200 pixels apart by plain subtraction, but 1440 - 1200 = 240 across the seam.
  EXPECT_NEAR(line->halfWidth, 240, 2) << "measured across the seam";
  struct Case {
    float along;  // from core A
    float dy;
    int32_t hurt;
  };
  // Along the line, 120 and 200 lie within the 240 pixels while -20 and 260 fall off either end;
  // across it, 8 pixels off still hits and 12 misses.
  const Case cases[] = {{120, 0, 20}, {-20, 0, 0}, {260, 0, 0}, {120, 12, 0}, {200, -8, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.along);
    EXPECT_EQ(HurtAt(WrapIntoRing(a.x + c.along, kCoreArenaCircumference), a.y + c.dy), c.hurt);
  }
}

TEST_F(LaneLineTest, TheSeventhRoundStringsThirtyNineLines) {
  // Overrides the state set in SetUp and starts late in the one before it, so two steps are
  // enough. The three counts below add up to 9 + 12 + 18 = 39.
  Enter(*director, 70, 179);
  Step(2);
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_LINER2>(), 9);
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_TLINER>(), 12);
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_LINER>(), 18);
}

}  // namespace
}  // namespace bosstest
