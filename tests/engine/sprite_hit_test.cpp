/*
 * Checks sprite collision and target lookup against hand-computed geometry. The shape cases fill
 * in world fields directly, while the collision-word cases place sprites in the shared pool and
 * must compute their transforms before testing hits. The two lookups return a pool index, with 0
 * meaning nothing was found, so record 0 is made to match on purpose and must still be passed
 * over.
 */
#include <gtest/gtest.h>

#include "engine/sprite_hit.h"
#include "tests/engine/recording_sprite_device.h"

using namespace nobra;

namespace {

using SpriteHit = test::SpriteTest;

constexpr int32_t kCircleDef = 1;
constexpr int32_t kCapsuleDef = 2;

// A sprite with its world shape written directly: a circle at (x, y), or a
// capsule whose axis runs from (x, y) along (dx, dy).
Sprite Circle(float x, float y, float r) {
  Sprite s{};
  s.active = 1;
  s.def = &SpriteDefTable[kCircleDef];
  s.world = translationMatrix(x, y, 0);
  s.worldHitRadius = r;
  return s;
}

Sprite Capsule(float x, float y, float dx, float dy, float r) {
  // The matrix sits at the middle of the axis, while worldCapsule keeps the start point and the
  // full delta to the end.
  Sprite s = Circle(x + dx / 2, y + dy / 2, r);
  s.def = &SpriteDefTable[kCapsuleDef];
  s.worldCapsule[0] = x;
  s.worldCapsule[1] = y;
  s.worldCapsule[2] = dx;
  s.worldCapsule[3] = dy;
  return s;
}

TEST_F(SpriteHit, ShapesOverlapOnlyStrictly) {
  // The cases hold pointers into the definition table, so setting the flag here covers every
  // capsule below.
  SpriteDefTable[kCapsuleDef].capsule = 1;
  const struct {
    const char* name;
    Sprite a, b;
    // Ends are round: from (0, 100) to (3, 110) is about 10.44, under the radius sum 15, while (0,
    // 115) is exactly 15 and misses. Two capsules need their axes to cross; radius 50 does not
    // help parallel axes 1 apart.
    bool overlap;
  } cases[] = {
      {"circles exactly 20 apart", Circle(0, 0, 10), Circle(20, 0, 10), false},
      {"circles 19.99 apart", Circle(0, 0, 10), Circle(19.99f, 0, 10), true},
      {"circles 0 radius same place", Circle(5, 5, 0), Circle(5, 5, 0), false},
      {"beside the axis", Capsule(0, 0, 0, 100, 5), Circle(14, 50, 10), true},
      {"beside the axis, touching", Capsule(0, 0, 0, 100, 5), Circle(15, 50, 10), false},
      {"beyond the end, near it", Capsule(0, 0, 0, 100, 5), Circle(3, 110, 10), true},
      {"beyond the end, too far", Capsule(0, 0, 0, 100, 5), Circle(0, 115, 10), false},
      {"before the start, near it", Circle(0, -14, 10), Capsule(0, 0, 0, 100, 4.5f), true},
      {"before the start, touching", Circle(0, -15, 10), Capsule(0, 0, 0, 100, 5), false},
      {"axes crossing, radius 0", Capsule(-10, 0, 20, 0, 0), Capsule(0, -10, 0, 20, 0), true},
      {"parallel side by side", Capsule(0, 0, 0, 100, 50), Capsule(1, 0, 0, 100, 50), false},
      {"axes only touching", Capsule(-10, 0, 10, 0, 5), Capsule(0, -10, 0, 20, 5), false},
      {"axes apart", Capsule(-10, 0, 5, 0, 50), Capsule(0, -10, 0, 20, 50), false},
  };
  for (const auto& c : cases) EXPECT_EQ(SpriteShapesOverlap(c.a, c.b), c.overlap) << c.name;
}

TEST_F(SpriteHit, CollisionWordsDecideBeforeShapes) {
  DefineBox(1, 10);
  const uint32_t attack = 0x000C0002;  // is 2, reacts to 4 and 8
  const uint32_t enemy = 0x00020004;   // is 4, reacts to 2
  const uint32_t shot = 0x00010008;    // is 8, reacts to 1
  Start(100, 1, 0, 0, 0, attack);
  Start(101, 1, 5, 0, 0, enemy);
  Start(102, 1, 0, 5, 0, shot);
  for (int32_t i : {100, 101, 102}) ComputeSpriteTransform(SpritePool[i], false);

  // Both directions must match: 0xC contains the enemy's 4, and 0x00020000 is in the enemy's upper
  // half.
  EXPECT_TRUE(HitTestSprites(100, 101, attack >> 16, attack << 16));
  EXPECT_TRUE(HitTestSprites(101, 100, enemy >> 16, enemy << 16));
  EXPECT_FALSE(HitTestSprites(101, 102, enemy >> 16, enemy << 16));
  EXPECT_FALSE(HitTestSprites(100, 102, attack >> 16, attack << 16)) << "the shot does not react to 2";
  // The mask form checks only what the second sprite is, so it hits although the enemy does not
  // react to 8.
  EXPECT_TRUE(HitTestSpriteMask(101, 102, 0x8));

  SpritePool[100].active = 0;
  EXPECT_FALSE(HitTestSprites(100, 101, attack >> 16, attack << 16));
  EXPECT_TRUE(HitTestSpriteMask(100, 101, 0x4)) << "a's activity is the caller's";
  EXPECT_FALSE(HitTestSpriteMask(101, 100, 0x2));

  // Index 0 is never hit, whatever was written into it.
  SpritePool[0] = SpritePool[101];
  EXPECT_FALSE(HitTestSprites(101, 0, enemy >> 16, 0xFFFFFFFF));
  // Record 0 now coincides with 101 and the mask accepts everything, so only its index can reject
  // it.
  EXPECT_FALSE(HitTestSpriteMask(101, 0, 0xFFFFFFFF));
  EXPECT_FALSE(HitTestSprites(0, 101, 0xFFFFFFFF, 0xFFFFFFFF));
}

TEST_F(SpriteHit, FindSpriteByMaskSearchesUpTo6600) {
  Start(50, 1, 0, 0, 0, 0x10);
  Start(6600, 1, 0, 0, 0, 0x10);
  SpritePool[0].active = 1;
  SpritePool[0].collisionWord = 0x10;
  EXPECT_EQ(FindSpriteByMask(0, 0x10), 50);
  EXPECT_EQ(FindSpriteByMask(51, 0x10), 0);
  // The start index is inclusive but 6600 is the exclusive end, so the matching sprite there is
  // not found.
  EXPECT_EQ(FindSpriteByMask(6600, 0x10), 0);
  EXPECT_EQ(FindSpriteByMask(0, 0x20), 0);
}

TEST_F(SpriteHit, NearestTargetByLocalPosition) {
  Sprite& self = Start(300, 1, 0, 0, 0, kTargetBit);
  self.parent = 0;
  Start(400, 1, 30, 40, 0, kTargetBit);  // 50 away
  Start(401, 1, -50, 0, 0, kTargetBit);  // 50 away, later index
  Start(402, 1, 10, 0, 0, 0x80);         // near, not a target
  Start(50, 1, 1, 0, 0, kTargetBit);     // outside the search range
  Start(6600, 1, 1, 0, 0, kTargetBit);
  Start(403, 1, 20000, 0, 0, kTargetBit);  // beyond 10000 pixels
  // A parent moves the world position, not the position searched by.
  Sprite& moved = Start(404, 1, 60, 0, 0, kTargetBit);
  moved.parent = 400;
  ComputeSpriteTransform(moved, false);

  // On equal distances of 50 the lower index wins.
  EXPECT_EQ(FindNearestTarget(300), 400);
  EXPECT_EQ(FindNearestTargetBeyond(300, 50), 400);
  // The local distance of 404 is 60; its world position (90, 40) would be about 98 away.
  EXPECT_EQ(FindNearestTargetBeyond(300, 50.01f), 404);
  EXPECT_EQ(FindNearestTargetBeyond(300, 61), 0);
  SpritePool[400].active = 0;
  EXPECT_EQ(FindNearestTarget(300), 401);
  EXPECT_EQ(FindNearestTarget(401), 300) << "never its own index";
}

}  // namespace
