/*
 * Checks how sprite definitions are cut from a texture and drawn directly. DefineSprite turns the
 * current position, a size and mirror flags into four vertices in SpriteDefTable, which the tests
 * read back; the draw tests look at what reached the recording device. The fixture resets the
 * tables, the current position and the default cell size before each test, so a test sets just the
 * globals it depends on.
 */
#include <gtest/gtest.h>

#include "engine/sprite_def.h"
#include "tests/engine/recording_sprite_device.h"

using namespace nobra;

namespace {

using SpriteDefs = test::SpriteTest;

struct XY {
  float x, y;
};

// Vertices come in strip order: top left, top right, bottom left, bottom right. Definitions have y
// pointing up, so the lower pair is negative. The array reference makes the compiler insist on
// exactly four expected points.
void ExpectPositions(const SpriteDef& def, const XY (&want)[4]) {
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(def.vertices[k].x, want[k].x) << "vertex " << k;
    EXPECT_FLOAT_EQ(def.vertices[k].y, want[k].y) << "vertex " << k;
  }
}

TEST_F(SpriteDefs, CellCutTakesDefaultCellSizeAtCurrentPos) {
  DefaultCellSize = {40, 40};
  // x and y pick the texel where the cell starts. The z of 99 is there to show that it does not
  // leak into the vertices, whose z is checked to be 0 below.
  CurrentPos = {120, 80, 99};
  DefineSprite(7, 3, 0, 0, 0);  // slot 3 is 256 x 128
  const SpriteDef& def = SpriteDefTable[7];
  EXPECT_EQ(def.vertexCount, 4);
  EXPECT_EQ(def.texture, 3);
  ExpectPositions(def, {{0, 0}, {40, 0}, {0, -40}, {40, -40}});
  EXPECT_FLOAT_EQ(def.vertices[0].u, 120.0f / 256);
  EXPECT_FLOAT_EQ(def.vertices[0].v, 80.0f / 128);
  // The far edge is the start plus the cell: 120 + 40 = 160 across and 80 + 40 = 120 down.
  EXPECT_FLOAT_EQ(def.vertices[3].u, 160.0f / 256);
  EXPECT_FLOAT_EQ(def.vertices[3].v, 120.0f / 128);
  for (const SpriteVertex& v : def.vertices) {
    EXPECT_EQ(v.color, 0xFFFFFFFFu);
    EXPECT_EQ(v.z, 0.0f);
  }
}

TEST_F(SpriteDefs, NegativeWidthTakesTheWholeTexture) {
  CurrentPos = {50, 60, 0};
  // The height of 30 and the position (50, 60) are both ignored once the width is negative.
  DefineSprite(1, 4, -1, 30, 0);  // slot 4 is 400 x 200
  const SpriteDef& def = SpriteDefTable[1];
  ExpectPositions(def, {{0, 0}, {400, 0}, {0, -200}, {400, -200}});
  EXPECT_FLOAT_EQ(def.vertices[0].u, 0);
  EXPECT_FLOAT_EQ(def.vertices[3].u, 1);
  EXPECT_FLOAT_EQ(def.vertices[3].v, 1);
}

TEST_F(SpriteDefs, ZeroWidthWithAHeightIsAZeroWideQuad) {
  DefaultCellSize = {40, 40};
  // The default cell size steps in when width and height are both 0. With a height given, the
  // width of 0 is taken literally, even though a default is set.
  DefineSprite(1, 3, 0, 16, 0);
  ExpectPositions(SpriteDefTable[1], {{0, 0}, {0, 0}, {0, -16}, {0, -16}});
}

TEST_F(SpriteDefs, MirroringSwapsTextureCoordinatesOnly) {
  struct Case {
    uint32_t flags;
    float u[4], v[4];
  };
  // 32 x 16 cell at texel (0, 0) of the 256 x 128 slot.
  const float r = 32.0f / 256, b = 16.0f / 128;
  // Expected u and v per vertex, in strip order. Mirroring u swaps left with right and mirroring v
  // swaps top with bottom, while the positions stay the same in every row.
  const Case cases[] = {
      {0, {0, r, 0, r}, {0, 0, b, b}},
      {kMirrorU, {r, 0, r, 0}, {0, 0, b, b}},
      {kMirrorV, {0, r, 0, r}, {b, b, 0, 0}},
      {kMirrorU | kMirrorV, {r, 0, r, 0}, {b, b, 0, 0}},
  };
  for (const Case& c : cases) {
    DefineSprite(2, 3, 32, 16, c.flags);
    const SpriteDef& def = SpriteDefTable[2];
    ExpectPositions(def, {{0, 0}, {32, 0}, {0, -16}, {32, -16}});
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(def.vertices[k].u, c.u[k]) << "flags " << c.flags << " vertex " << k;
      EXPECT_FLOAT_EQ(def.vertices[k].v, c.v[k]) << "flags " << c.flags << " vertex " << k;
    }
  }
}

TEST_F(SpriteDefs, RedefiningClearsAnimationAndHitFields) {
  DefineSprite(5, 3, 8, 8, 0);
  // The reference stays on the table entry, so after the second DefineSprite it shows the
  // rewritten fields.
  SpriteDef& def = SpriteDefTable[5];
  def.frameTime = 6;
  def.nextDef = 9;
  def.hitRadius = 4;
  def.capsuleHalfLen = 3;
  def.capsule = 1;
  DefineSprite(5, 3, 8, 8, 0);
  EXPECT_EQ(def.frameTime, 0);
  EXPECT_EQ(def.nextDef, 0);
  EXPECT_EQ(def.hitRadius, 0);
  EXPECT_EQ(def.capsuleHalfLen, 0);
  EXPECT_EQ(def.capsule, 0);
}

TEST_F(SpriteDefs, PivotShiftsEveryVertex) {
  DefineSprite(3, 3, 40, 80, 0);
  // The pivot is subtracted from x and added to y, because y points up: corner (0, 0) becomes
  // (-20, 40) and (40, -80) becomes (20, -40).
  SetSpriteDefPivot(20, 40, 3);
  ExpectPositions(SpriteDefTable[3], {{-20, 40}, {20, 40}, {-20, -40}, {20, -40}});
}

TEST_F(SpriteDefs, EmptySlotGivesZeroTextureCoordinates) {
  CurrentPos = {10, 10, 0};
  // Slot 0 of the recording device is 0 x 0. Dividing texels by that size would give infinities or
  // NaN, so the coordinates have to come out as 0 while the quad keeps its size.
  DefineSprite(4, 0, 20, 20, 0);
  for (const SpriteVertex& v : SpriteDefTable[4].vertices) {
    EXPECT_EQ(v.u, 0.0f);
    EXPECT_EQ(v.v, 0.0f);
  }
  ExpectPositions(SpriteDefTable[4], {{0, 0}, {20, 0}, {0, -20}, {20, -20}});
}

TEST_F(SpriteDefs, DirectDrawPlacesTheDefinitionAtCurrentPosUprightInPixelSpace) {
  DefineSprite(1, 3, 8, 8, 0);
  pixelSpace = 1;
  CurrentPos = {100, 50, 7};
  DrawSpriteDef(SpriteDefTable[1]);
  ASSERT_EQ(device.worlds.size(), 1u);
  Matrix want = translationMatrix(100, 50, 0);
  // Pixel space has y pointing down, so the y axis is negated to keep the picture upright: a lower
  // vertex at y = -8 lands at 50 + 8 = 58. The z of 7 is dropped from the translation.
  want.m[1][1] = -1;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(device.worlds[0].m[r][c], want.m[r][c]) << r << "," << c;
  EXPECT_EQ(device.log, (std::vector<std::string>{"texture 3", "direct 4"}));

  // A quarter turn, scale (2, 3): m12 = 2 sin and m22 = 3 cos negated.
  DrawSpriteDefRotated(SpriteDefTable[1], 3.14159265f / 2, Vec2{2, 3});
  // The second draw's transform. The tolerance is needed because the float value of pi leaves the
  // cosine slightly off zero.
  const Matrix& m = device.worlds[1];
  EXPECT_NEAR(m.m[0][0], 0, 1e-6);
  EXPECT_NEAR(m.m[0][1], -2, 1e-6);
  EXPECT_NEAR(m.m[1][0], -3, 1e-6);
  EXPECT_NEAR(m.m[1][1], 0, 1e-6);
}

TEST_F(SpriteDefs, ColoredDrawWritesTheColourForGoodAndZeroKeepsIt) {
  DefineSprite(1, 3, 8, 8, 0);
  // The colour goes into the table entry itself, so the next call, with 0 for no change, still
  // draws with it.
  DrawSpriteDefColored(1, 0x80FF0000);
  for (const SpriteVertex& v : device.lastStrip) EXPECT_EQ(v.color, 0x80FF0000u);
  DrawSpriteDefColored(1, 0);
  for (const SpriteVertex& v : device.lastStrip) EXPECT_EQ(v.color, 0x80FF0000u);
  EXPECT_EQ(SpriteDefTable[1].vertices[2].color, 0x80FF0000u);
}

TEST_F(SpriteDefs, NeverDefinedEntryDrawsNothing) {
  // The fixture has cleared the table and nothing defines entry 99, so not even a texture bind may
  // be logged.
  DrawSpriteDef(SpriteDefTable[99]);
  EXPECT_TRUE(device.log.empty());
}

}  // namespace
