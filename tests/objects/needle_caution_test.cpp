// Needles, which hurt the player whose box reaches their tile, and the
// caution sign that pops up while he is in its zone.
#include <gtest/gtest.h>

#include "core/world/collision_category.h"
#include "engine/sprite.h"
#include "objects/obj_caution.h"
#include "objects/obj_needle.h"
#include "tests/objects/world_frame_fixture.h"

namespace objectstest {
namespace {

// Tiles are 40 world pixels wide and high, so row 10 spans y 400 to 440 with its centre at 420.
constexpr int32_t kRow = 10;
constexpr int32_t kSeSpark = 16;
constexpr int32_t kDefSparkFlash = 312;

using NeedleTest = ObjectsTest;
using CautionTest = ObjectsTest;

// The room is 60 tiles round: x 2400 is x 0.
TEST_F(NeedleTest, ANeedleHurtsWhenThePlayersBoxReachesItsTile) {
  // Column 20 spans x 800 to 840. The box "just beside" starts at 850 - 10 = 840 and the one "just
  // above" ends at 366 + 34 = 400, so touching an edge is no hit. The last three cases keep the
  // box on the tile and vary only the collision word.
  struct Case {
    const char* what;
    int32_t column;
    float boxX, boxY;
    uint32_t word;  // the player's picture
    bool hurt;
  };
  // The standing box is 10 x 34 half sizes.
  const Case cases[] = {
      {"overlapping", 20, 835, 440, kWordPlayerBody, true},
      {"just beside", 20, 850, 420, kWordPlayerBody, false},
      {"just above", 20, 820, 366, kWordPlayerBody, false},
      {"across the seam", 0, 2395, 420, kWordPlayerBody, true},
      {"blinking after a hit", 20, 820, 420, kWordPlayerBlinking, true},
      {"shocked", 20, 820, 420, kWordPlayerShocked, false},
      {"untouchable", 20, 820, 420, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    auto* needle = SpawnObject<OBJ_NEEDLE>(static_cast<float>(c.column), static_cast<float>(kRow));
    ASSERT_NE(needle, nullptr);
    PlacePlayer(c.boxX, c.boxY);
    // PlacePlayer resets the player first, so the box sizes go in after it.
    p.moveBox.halfWidth = 10;
    p.moveBox.halfHeight = 34;
    // PlacePlayer gives both player sprites kWordPlayerBody, so the case's word must follow it.
    // The body sprite keeps its own word, so finding it shocked after the frame is the result of
    // the hit.
    nobra::SpritePool[kPlayerPicture].collisionWord = c.word;
    const int32_t life = p.life;
    // The sound log runs on through the cases, so sparks are counted from here.
    const int sparks = sounds.starts(kSeSpark);
    Frame();
    EXPECT_EQ(p.life, c.hurt ? life - kNeedlePower : life);
    EXPECT_EQ(sounds.starts(kSeSpark), sparks + (c.hurt ? 1 : 0));
    if (!c.hurt) continue;
    EXPECT_FLOAT_EQ(p.velocityY, -8);
    EXPECT_FLOAT_EQ(p.velocityX, 0);
    EXPECT_EQ(p.invulnFrames, 8);
    EXPECT_EQ(nobra::SpritePool[kPlayerBody].collisionWord, kWordPlayerShocked) << "a shock";
    EXPECT_GE(EffectsShowing(kDefSparkFlash), 1);
  }
}

TEST_F(NeedleTest, ItsCoreAndSpikesBlinkTwoFramesBrightTwoDim) {
  auto* needle = SpawnObject<OBJ_NEEDLE>(20.0f, static_cast<float>(kRow));
  ASSERT_NE(needle->coreSprite, 0u);
  EXPECT_EQ(nobra::SpritePool[needle->spikeSprites[0]].scale.y, 2 * nobra::SpritePool[needle->coreSprite].scale.y);
  // One entry for each frame: 1 and 2 are dim, 3 and 4 bright, and 5 and 6 show the cycle of four
  // starting again.
  const float expected[] = {0.5f, 0.5f, 1, 1, 0.5f, 0.5f};
  for (const float alpha : expected) {
    Frame();
    EXPECT_FLOAT_EQ(nobra::SpritePool[needle->coreSprite].color.a, alpha);
    for (const uint32_t spike : needle->spikeSprites) EXPECT_FLOAT_EQ(nobra::SpritePool[spike].color.a, alpha);
  }
}

// A zone from tile 58 four tiles round, over the seam: x 2320 to 80, y 400
// to 480. Both ends are open.
TEST_F(CautionTest, TheZoneIsMeasuredRoundTheRingFromItsLeftEdge) {
  auto* sign = SpawnObject<OBJ_CAUTION>(59.0f, 10.0f, 58.0f, 10.0f, 4.0f, 2.0f, 1);
  ASSERT_NE(sign, nullptr);
  struct Case {
    float x, y;
    bool inside;
  };
  // x 2320 is at distance 0 from the left edge and counts as outside, 2321 at distance 1 as
  // inside. The last three cases hold x at 2330 and try the y limits alone.
  const Case cases[] = {{2320, 440, false}, {2321, 440, true},  {10, 440, true},   {79, 440, true},
                        {80, 440, false},   {2330, 400, false}, {2330, 479, true}, {2330, 480, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    p.x = c.x;
    p.y = c.y;
    EXPECT_EQ(sign->PlayerInside(), c.inside);
  }
}

TEST_F(CautionTest, TheSignPopsUpFollowsThePlayerAndFadesWhenHeLeaves) {
  // The zone starts at tile (11, 6) and is 13 by 5 tiles: x 440 to 960, y 240 to 440. The player's
  // stops at 500 and 600 are in it, 1000 is not.
  auto* sign = SpawnObject<OBJ_CAUTION>(15.0f, 6.0f, 11.0f, 6.0f, 13.0f, 5.0f, 1);
  ASSERT_NE(sign, nullptr);
  const nobra::Sprite& s = nobra::SpritePool[sign->mainSprite];
  EXPECT_FLOAT_EQ(s.color.a, 0);
  // The second visit shows that leaving rearms both the sound and the pop-up.
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    PlacePlayer(500, 300);
    Frame();
    EXPECT_EQ(sounds.starts(kSeCaution), visit);
    EXPECT_FLOAT_EQ(s.color.a, 1);
    const float ringScale = gameMap.ProjectToRing(500, sign->y).scale;
    EXPECT_FLOAT_EQ(s.scale.x, 3.5f * ringScale) << "popping up";
    PlacePlayer(600, 300);
    Frames(10);
    EXPECT_FLOAT_EQ(sign->x, 600) << "it follows his x";
    // Only x follows him: he stands at y 300 while the sign keeps to the centre of row 6, y 260.
    EXPECT_FLOAT_EQ(sign->y, TileCentre(6));
    EXPECT_FLOAT_EQ(s.scale.x, 1.5f * gameMap.ProjectToRing(600, sign->y).scale) << "settled";
    EXPECT_EQ(sounds.starts(kSeCaution), visit);

    PlacePlayer(1000, 300);
    Frame();
    // The counter is back at 0 in the first frame outside, and the fade has 16 more frames to
    // finish.
    EXPECT_EQ(sign->counter, 0);
    Frames(16);
    EXPECT_FLOAT_EQ(s.color.a, 0);
    EXPECT_FLOAT_EQ(sign->x, 600) << "it stays where it was last";
  }
}

}  // namespace
}  // namespace objectstest
