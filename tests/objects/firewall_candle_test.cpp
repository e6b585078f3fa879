// Fire walls, candles and their frozen kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/world/obj_table.h"
#include "objects/obj_candle.h"
#include "objects/obj_firewall.h"
#include "objects/obj_orb.h"
#include "tests/objects/world_frame_fixture.h"
#include "tests/support/object_probe.h"

namespace objectstest {
namespace {

using FirewallTest = ObjectsTest;
using CandleTest = ObjectsTest;

constexpr int32_t kColumn = 20;
constexpr int32_t kRow = 8;

// The step that brought the player in is given again only toward the wall's
// centre line, and only its vertical part that points into the wall; the
// knock-up depends on where he came from.
TEST_F(FirewallTest, RepeatsTheStepThatBroughtThePlayerIn) {
  struct Case {
    const char* what;
    float fromX, fromY;  // where he was, relative to the wall's centre
    float dx, dy;        // his last step
    float pushX, pushY;
    float velocityY;
  };
  const Case cases[] = {
      {"running in from the left", -28, 0, 3, 0, 3, 0, -8},
      {"walking away on the left", -25, 0, -3, 0, 0, 0, -8},
      {"running in from the right", 28, 0, -3, 0, -3, 0, -8},
      {"walking away on the right", 25, 0, 3, 0, 0, 0, -8},
      {"falling in from above", 0, -50, 0, 4, 0, 4, -8},
      {"rising out through the top", 0, -46, 0, -2, 0, 0, -8},
      {"jumping in from below", 0, 50, 0, -4, 0, -4, -2},
      {"dropping out through the bottom", 0, 46, 0, 2, 0, 0, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    OBJ_FIREWALL* wall = SpawnObject<OBJ_FIREWALL>(kColumn, kRow, 0, 0);
    ASSERT_NE(wall, nullptr);
    PlacePlayer(wall->x + c.fromX + c.dx, wall->y + c.fromY + c.dy);
    p.lastMoveX = c.dx;
    p.lastMoveY = c.dy;
    const int32_t life = p.life;
    wall->TestContacts();
    EXPECT_FLOAT_EQ(p.pushX, c.pushX);
    EXPECT_FLOAT_EQ(p.pushY, c.pushY);
    EXPECT_FLOAT_EQ(p.velocityY, c.velocityY);
    EXPECT_EQ(p.life, life - 1);
  }
}

// Orientation 1 is crossed up and down and so knocks back by height alone;
// the hot variant carries the category no dash passes.
TEST_F(FirewallTest, OrientationAndVariantSetKnockbackAndWord) {
  struct Case {
    int32_t orientation;
    uint8_t variant;
    float knockbackX;
    uint32_t word;
  };
  for (const Case& c : {Case{0, 0, 1, 0x10208}, Case{1, 0, 0, 0x10208}, Case{1, 1, 0, 0x10228}}) {
    OBJ_FIREWALL* wall = SpawnObject<OBJ_FIREWALL>(kColumn, kRow, c.orientation, c.variant);
    EXPECT_FLOAT_EQ(wall->knockback().x, c.knockbackX);
    EXPECT_EQ(nobra::SpritePool[wall->mainSprite].collisionWord, c.word);
    for (uint32_t flame : wall->flameSprites) EXPECT_NE(flame, 0u);
  }
  // Out of reach the wall leaves the player alone.
  const int32_t life = p.life;
  Frames(2);
  EXPECT_EQ(p.life, life);
}

TEST_F(CandleTest, BreaksOnceIntoFourOrbsOnceThePlayerHasSein) {
  for (const int32_t seinMax : {0, 100}) {
    SCOPED_TRACE(seinMax);
    ClearWorld();
    p.seinMax = seinMax;
    auto* candle = SpawnObject<OBJ_CANDLE>(kColumn, kRow);
    StillAttack* slash = Attack(kAttackSlash, TileCentre(kColumn), TileCentre(kRow));
    StillAttack* knife = Attack(kAttackKnife, TileCentre(kColumn), TileCentre(kRow));
    Frame();
    EXPECT_EQ(candle->alive, 0);
    EXPECT_EQ(slash->answered, 1);
    EXPECT_EQ(knife->answered, 1) << "both attacks meet the candle";
    EXPECT_EQ(test::CountObjects<OBJ_MAL>(), seinMax > 0 ? kCandleOrbs : 0);
    Frame();
    EXPECT_EQ(test::CountObjects<OBJ_CANDLE>(), 0);
  }
}

TEST_F(CandleTest, AFrozenCandleBearsTheStampButNotASlash) {
  p.seinMax = 100;
  for (const ATTACK_KIND kind : {kAttackStamp, kAttackSlash}) {
    SCOPED_TRACE(kind);
    ClearWorld();
    auto* candle = SpawnObject<OBJ_CANDLE_STOP>(kColumn, kRow);
    StillAttack* attack = Attack(kind, TileCentre(kColumn), TileCentre(kRow));
    Frame();
    const bool breaks = kind != kAttackStamp;
    EXPECT_EQ(candle->alive, breaks ? 0 : 1);
    EXPECT_EQ(test::CountObjects<OBJ_MAL>(), breaks ? kCandleOrbs : 0);
    EXPECT_EQ(attack->answered, 1) << "the stamp still lands on it";
  }
}

// The player beside a breaking candle takes in all four orbs, 5 SEIN each,
// never above his maximum.
TEST_F(CandleTest, EachOrbGivesFiveSein) {
  for (const int32_t sein : {100, 290}) {
    SCOPED_TRACE(sein);
    ClearWorld();
    PlacePlayer(TileCentre(kColumn) + 40, TileCentre(kRow));
    p.seinMax = 300;
    p.sein = sein;
    SpawnObject<OBJ_CANDLE>(kColumn, kRow);
    StillAttack* slash = Attack(kAttackSlash, TileCentre(kColumn), TileCentre(kRow));
    Frame();
    slash->alive = 0;
    ASSERT_EQ(test::CountObjects<OBJ_MAL>(), kCandleOrbs);
    for (int i = 0; i < 300 && test::CountObjects<OBJ_MAL>() > 0; ++i) Frame();
    EXPECT_EQ(test::CountObjects<OBJ_MAL>(), 0);
    EXPECT_EQ(p.sein, std::min(300, sein + 4 * 5));
  }
}

}  // namespace
}  // namespace objectstest
