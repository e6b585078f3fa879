#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/sprite_draw.h"
#include "tests/engine/recording_sprite_device.h"

using namespace nobra;

namespace {

using SpriteDraw = test::SpriteTest;

std::vector<int32_t> Collect(int32_t first, int32_t end, bool masked, uint32_t mask, bool sort) {
  std::vector<int32_t> out(kSpriteCount);
  out.resize(CollectSpriteDrawList(first, end, masked, mask, sort, out.data()));
  return out;
}

TEST_F(SpriteDraw, PassesPickSpritesByRangeGroupAndDepth) {
  DefineBox(1);
  Start(3, 1, 0, 0, 5, 0, 2);  // background group
  Start(100, 1, 0, 0, 1, 0, 1);
  Start(101, 1, 0, 0, 9, 0, 0);  // hit-only
  Start(102, 1, 0, 0, 9, 0, 3);
  Start(103, 1, 0, 0, -2, 0, 1);
  Start(104, 1, 0, 0, 9, 0, 1);
  Start(105, 1, 0, 0, 0, 0, 1).active = 0;
  Start(106, 2, 0, 0, 0, 0, 1);  // never-defined definition
  Start(6600, 1, 0, 0, 0, 0, 1);
  FillSpriteVertices(kSpriteCount);

  const struct {
    int32_t first, end;
    bool masked;
    uint32_t mask;
    bool sort;
    std::vector<int32_t> want;
  } cases[] = {
      {0, 6600, false, 0, false, {3, 100, 101, 102, 103, 104}},
      {0, 6600, true, 1, false, {100, 102, 103, 104}},
      {0, 6600, true, 2, false, {3, 102}},
      {100, 104, true, 3, false, {100, 102, 103}},
      // Larger z first; equal depths by index; hit-only sprites never sorted.
      {0, 6600, false, 0, true, {102, 104, 3, 100, 103}},
      {0, 6600, true, 1, true, {102, 104, 100, 103}},
      {6600, 9000, false, 0, false, {6600}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Collect(c.first, c.end, c.masked, c.mask, c.sort), c.want)
        << c.first << ".." << c.end << " mask " << c.mask << " sort " << c.sort;
  EXPECT_LT(CompareSpriteDepth(104, 100), 0);
  EXPECT_GT(CompareSpriteDepth(103, 100), 0);
}

// The sort keeps CompareSpriteDepth's order across the signs of z, the two
// zeros (equal, so by index) and values that differ in the last bit.
TEST_F(SpriteDraw, DepthSortOrdersLikeTheComparison) {
  DefineBox(1);
  const float depths[] = {-0.0f, 0.0f, 1e-30f, -1e-30f, 3.5f, 3.5000002f, -7.0f, -0.0f, 0.25f, -1e30f, 1e30f};
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(depths)); ++i) Start(200 + i, 1, 0, 0, depths[i]);
  FillSpriteVertices(kSpriteCount);
  std::vector<int32_t> want;
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(depths)); ++i) want.push_back(200 + i);
  std::stable_sort(want.begin(), want.end(), [](int32_t a, int32_t b) { return CompareSpriteDepth(a, b) < 0; });
  EXPECT_EQ(Collect(0, 6600, false, 0, true), want);

  // A crowd: many sprites on a few depths, the rest on depths that share
  // some bytes of their keys and differ in others.
  want.clear();
  for (int32_t i = 300; i < 6600; ++i) {
    const float z = i % 3 == 0 ? 0.3f : i % 5 == 0 ? -0.5f : static_cast<float>((i * 7919) % 1000) / 64.0f - 7.0f;
    Start(i, 1, 0, 0, z);
    want.push_back(i);
  }
  FillSpriteVertices(kSpriteCount);
  std::stable_sort(want.begin(), want.end(), [](int32_t a, int32_t b) { return CompareSpriteDepth(a, b) < 0; });
  EXPECT_EQ(Collect(300, 6600, false, 0, true), want);

  // A crowded room's world: a few dozen depths, up to the most that are
  // placed depth by depth and one past it, scattered through the pass.
  for (const int depthCount : {29, 64, 65}) {
    want.clear();
    for (int32_t i = 300; i < 6600; ++i) {
      Start(i, 1, 0, 0, static_cast<float>((i * 37) % depthCount) * 0.37f - 3.0f);
      want.push_back(i);
    }
    FillSpriteVertices(kSpriteCount);
    std::stable_sort(want.begin(), want.end(), [](int32_t a, int32_t b) { return CompareSpriteDepth(a, b) < 0; });
    EXPECT_EQ(Collect(300, 6600, false, 0, true), want) << depthCount << " depths";
  }

  // A room's usual pass: a few depths, the two zeros among them, in runs.
  const float few[] = {0.3f, -0.0f, 0.2f, 0.0f, 0.3f, -0.5f, 0.41f};
  want.clear();
  for (int32_t i = 300; i < 6600; ++i) {
    Start(i, 1, 0, 0, few[(i / 7 + i % 3) % std::size(few)]);
    want.push_back(i);
  }
  FillSpriteVertices(kSpriteCount);
  std::stable_sort(want.begin(), want.end(), [](int32_t a, int32_t b) { return CompareSpriteDepth(a, b) < 0; });
  EXPECT_EQ(Collect(300, 6600, false, 0, true), want);
}

TEST_F(SpriteDraw, PassSendsEachSpritesStatesBeforeItsStrip) {
  DefineBox(1);
  DefineSprite(2, 4, 10, 10, 0);
  Start(100, 1, 0, 0, 1);
  SetSpriteBlend(Start(101, 2, 50, 60, 2), 1);
  FillSpriteVertices(kSpriteCount);
  depthSort = 1;
  DrawSpritesMasked(100, 200, 1);
  EXPECT_EQ(device.log, (std::vector<std::string>{"begin", "blend 5 2", "texture 4", "strip 404", "blend 5 6",
                                                  "texture 3", "strip 400"}));
  // The fill placed the vertices; the pass keeps one world transform.
  ASSERT_EQ(device.worlds.size(), 1u);
  EXPECT_EQ(device.worlds[0], identityMatrix());
  const float flip = pixelSpace ? -1.0f : 1.0f;
  EXPECT_FLOAT_EQ(SpriteVertices[404].x, SpriteDefTable[2].vertices[0].x + 50);
  EXPECT_FLOAT_EQ(SpriteVertices[404].y, SpriteDefTable[2].vertices[0].y * flip + 60);
  EXPECT_FALSE(ApplySpriteStates(SpritePool[102]));
}

TEST_F(SpriteDraw, FillWritesQuadColourAndFlipsInPixelSpace) {
  DefineBox(1);
  Sprite& s = Start(200, 1, 0, 0);
  s.color = {1.5f, 0.5f, -1, 0.2f};
  pixelSpace = 1;
  FillSpriteVertices(kSpriteCount);
  const SpriteVertex* v = &SpriteVertices[800];
  // a 0.2 -> 51, r >= 1 -> 255, g 0.5 -> 128, b <= 0 -> 0
  for (int k = 0; k < 4; ++k) EXPECT_EQ(v[k].color, 0x33FF8000u);
  EXPECT_EQ(v[0].x, -20);
  EXPECT_EQ(v[0].y, -20);
  EXPECT_EQ(v[3].x, 20);
  EXPECT_EQ(v[3].y, 20);
  EXPECT_EQ(v[3].u, SpriteDefTable[1].vertices[3].u);

  // A sprite past the count is neither transformed nor written.
  Sprite& late = Start(7000, 1, 0, 0);
  FillSpriteVertices(7000);
  EXPECT_FALSE(late.transformDone);
  EXPECT_EQ(SpriteVertices[28000].color, 0u);
}

TEST_F(SpriteDraw, ChildOfAFreedParentIsFreedByTheFillAndNotDrawn) {
  DefineBox(1);
  Start(150, 1, 0, 0).parent = 200;
  Start(200, 1, 0, 0);
  FreeSprite(200);
  FillSpriteVertices(kSpriteCount);
  DrawSprites(1, kSpriteCount);
  EXPECT_FALSE(SpritePool[150].active);
  EXPECT_TRUE(device.strips.empty());
}

// A picture that failed to load leaves its slot empty; what is cut from it
// shows nothing, neither in a pass nor drawn directly.
TEST_F(SpriteDraw, DefinitionOfAnEmptySlotDrawsNothing) {
  DefineBox(1);
  DefineSprite(2, 5, 640, 480, 0);  // slot 5 holds no picture
  Start(100, 2, 0, 0);
  Start(101, 1, 0, 0);
  FillSpriteVertices(kSpriteCount);
  DrawSprites(100, 102);
  EXPECT_EQ(device.strips, std::vector<int32_t>{404});
  device.log.clear();
  DrawSpriteDef(SpriteDefTable[2]);
  DrawSpriteDef(SpriteDefTable[1]);
  EXPECT_EQ(device.log, (std::vector<std::string>{"texture 3", "direct 4"}));
}

}  // namespace
