// The final area's hatcher and splitting snowball in the walled test room.
#include <gtest/gtest.h>

#include <cmath>

#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "enemies/ex_creater.h"
#include "enemies/ex_green.h"
#include "enemies/ex_red.h"
#include "enemies/ex_snow.h"
#include "enemies/ex_yellow.h"
#include "engine/sprite.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

// A plain object that only takes a slot.
class Filler : public OBJ_STATUS {};

// Only the address is compared. The checks made after a hatcher or snowball has been removed rely
// on nothing being read through the pointer.
bool InTable(const OBJ_STATUS* obj) {
  for (const OBJ_STATUS* o : OBJ_TABLE)
    if (o == obj) return true;
  return false;
}

TEST_F(EnemyTest, AHatcherReportsTheSlotOfWhatItHatchesAndLeavesAt120) {
  struct Case {
    int32_t kind;
    const char* creature;  // null: hatches nothing
  };
  for (const Case c : {Case{kHatchRed, "ENE_EXRED"}, Case{kHatchGreen, "ENE_EXGREEN"},
                       Case{kHatchYellow, "ENE_EXYELLOW"}, Case{1, nullptr}}) {
    auto* hatcher = SpawnObject<ENE_EXCREATER>(333.0f, 150.0f, c.kind);
    ASSERT_NE(hatcher, nullptr);
    // The hatcher is watched on both sides of its 61st update: the report is still 0 after 60, and
    // the next Step must settle it.
    Step(60);
    EXPECT_EQ(hatcher->hatchReport(), 0) << c.kind << ": not hatched in its first 60 updates";
    // Taken just before the hatching update, so that the kind that hatches nothing can be shown to
    // leave the number of objects of each class as it was.
    const auto counts = test::CountObjectsByClass();
    Step();
    if (c.creature) {
      OBJ_STATUS* made = hatcher->hatched.get();
      ASSERT_NE(made, nullptr) << c.kind;
      EXPECT_EQ(test::ClassName(*made), c.creature);
      // The report has three forms: 0 while waiting, 1 when nothing came of it, and the creature's
      // table slot with its sign turned when there is one to follow.
      EXPECT_EQ(hatcher->hatchReport(), -made->tableSlot);
      // 333 and 150 are not tile centres. In tile units they are 7.825 and 3.25, so rounding to a
      // tile on the way would fail this check.
      EXPECT_NEAR(made->x, 333, 1e-3) << "on the spot";
      EXPECT_NEAR(made->y, 150, 1e-3);
    } else {
      EXPECT_EQ(hatcher->hatchReport(), 1) << "nothing to follow";
      EXPECT_EQ(test::CountObjectsByClass(), counts);
    }
    Step(59);
    EXPECT_TRUE(InTable(hatcher)) << c.kind;
    Step();
    EXPECT_FALSE(InTable(hatcher)) << c.kind << ": gone in its 121st update";
    EXPECT_FALSE(nobra::SpritePool[7001].active) << "its dark spot with it";
    // The hatched creature outlives the hatcher. It is ended as well, so that the next case starts
    // with its slot and sprites given back.
    for (OBJ_STATUS* o : OBJ_TABLE)
      if (o) o->alive = 0;
    Step();
  }
}

TEST_F(EnemyTest, AHatcherWithTheTableFullReportsNothingHatched) {
  auto* hatcher = SpawnObject<ENE_EXCREATER>(333.0f, 150.0f, kHatchRed);
  // Fills what is left of the table until a spawn fails. The hatcher had to be made before this to
  // get a slot for itself.
  while (SpawnObject<Filler>() != nullptr) {
  }
  Step(61);
  EXPECT_EQ(hatcher->hatchReport(), 1);
  EXPECT_FALSE(hatcher->hatched);
}

// The dark spot: clear up to frame 5, darkest at 60, clear again from 115.
TEST_F(EnemyTest, AHatchersSpotDeepensAndFades) {
  auto* hatcher = SpawnObject<ENE_EXCREATER>(333.0f, 150.0f, 7);
  ASSERT_NE(hatcher->lightSprite, 0u);
  const nobra::Sprite& spot = nobra::SpritePool[hatcher->lightSprite];
  EXPECT_GE(hatcher->lightSprite, 7001u);
  EXPECT_LT(hatcher->lightSprite, 7301u);
  for (int c = 0; c <= 119; ++c) {
    Step();
    // A parabola around frame 60 that is not clamped: frame 0 gives (3000 - 3600) / 3000 = -0.2,
    // frame 5 just under 0, frame 6 gives 0.028 and frame 60 gives 1. The sprite is expected to
    // carry the negative values too.
    const float expected = (3000 - static_cast<float>((c - 60) * (c - 60))) / 3000;
    EXPECT_NEAR(spot.color.a, expected, 1e-5) << c;
  }
}

TEST_F(EnemyTest, ASnowballBreaksIntoHalvesOfItsLifeUnlessItFallsTo70) {
  struct Case {
    int32_t life;
    int32_t power;
    int halves;  // 0: it dies with its burst
  };
  // A ball of 149 hit by 50 keeps 99 and breaks. Hit by 100 it keeps 49, which is not above 70, so
  // it dies. The last case needs no hit and tests the limit itself.
  for (const Case c : {Case{149, 50, 2}, Case{149, 100, 0}, Case{70, 0, 0}}) {
    auto* ball = SpawnObject<ENE_EXSNOW>(500.0f, 140.0f, c.life, 0);
    if (c.power > 0) {
      auto* attack = SpawnObject<TestAttack>(kAttackSlash, c.power, 10, 100.0f, 100.0f);
      ball->hitCooldown = 0;
      // Called by hand while the attack stands far away, so exactly one hit lands and the contact
      // pass cannot add another.
      ball->OnContact(attack, ball->mainSprite, attack->mainSprite);
      attack->alive = 0;
    }
    // Counted after the hit but before the update that breaks the ball, so the difference below
    // holds only what the break or death adds.
    const int effects = UsedEffects();
    Step();
    EXPECT_FALSE(InTable(ball)) << c.life << " hit by " << c.power;
    const auto halves = test::FindObjects<ENE_EXSNOW>();
    ASSERT_EQ(static_cast<int>(halves.size()), c.halves) << c.life << " hit by " << c.power;
    for (const ENE_EXSNOW* half : halves) {
      // Each half gets the whole of the life that remained, 99 here, and not a share of it.
      EXPECT_EQ(half->life, c.life - c.power);
      EXPECT_EQ(half->state, 0) << "asleep";
      EXPECT_EQ(half->counter, -20);
      // The size follows from life in whole numbers: 99 * 30 / 300 is 9, with the fraction dropped
      // before the conversion to float.
      EXPECT_EQ(half->halfWidth, static_cast<float>((c.life - c.power) * 30 / 300));
    }
    EXPECT_EQ(UsedEffects() - effects, c.halves ? 0 : 31) << "30 sparks and a ring when it dies";
    for (ENE_EXSNOW* half : test::FindObjects<ENE_EXSNOW>()) half->alive = 0;
    Step();
  }
}

TEST_F(EnemyTest, AWokenHalfFliesOffAlongItsHeadingBeforeItRolls) {
  PutPlayerBody(500, 140);
  auto* half = SpawnObject<ENE_EXSNOW>(600.0f, 140.0f, 100, -20);
  half->hitCooldown = 1000;  // out of the player's reach for the test
  const float startX = half->x;
  const float startY = half->y;
  Step();
  ASSERT_EQ(half->state, 1);
  const float moved = std::hypot(half->x - startX, half->y - startY);
  EXPECT_NEAR(moved, 20.0f / 3, 1e-3) << "20 / 3 a frame at first";
  const float along = std::atan2(half->x - startX, half->y - startY);
  // The remainder brings the difference to within half a turn of 0, so two headings a full turn
  // apart still compare as equal.
  EXPECT_NEAR(std::remainder(along - half->heading, 6.2831853f), 0, 1e-3);
  // With the first update this makes 20, one for each step of the counter from -20 up to 0.
  Step(19);
  EXPECT_EQ(half->counter, 0) << "stopped; from here it rolls at the player";
}

}  // namespace
}  // namespace enemytest
