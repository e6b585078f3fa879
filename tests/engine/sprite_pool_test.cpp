#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/sprite.h"
#include "engine/sprite_draw.h"
#include "tests/engine/recording_sprite_device.h"

using namespace nobra;

namespace {

using SpritePoolTest = test::SpriteTest;

void MarkActive(int32_t first, int32_t end) {
  for (int32_t i = first; i < end; ++i) SpritePool[i].active = 1;
}

struct Allocator {
  const char* name;
  int32_t (*alloc)();
  int32_t* cursor;
  int32_t first, end;
};

const Allocator kAllocators[] = {
    {"AllocSprite", AllocSprite, &AllocSpriteCursor, 100, 6600},
    {"AllocTitleSprite", AllocTitleSprite, &AllocTitleSpriteCursor, 100, 1100},
    {"AllocMenuSprite", AllocMenuSprite, &AllocMenuSpriteCursor, 3100, 4100},
};

TEST_F(SpritePoolTest, AllocatorsRotateWrapAndResetWhenFull) {
  for (const Allocator& a : kAllocators) {
    SCOPED_TRACE(a.name);
    ResetSpritePool();
    // The allocator does not mark: only the moved cursor separates two calls.
    EXPECT_EQ(a.alloc(), a.first);
    EXPECT_EQ(a.alloc(), a.first + 1);
    EXPECT_EQ(*a.cursor, a.first + 2);

    // The last index of the range leaves the cursor at the range end; the
    // next call starts again at the range start.
    MarkActive(a.first, a.end);
    SpritePool[a.end - 1].active = 0;
    SpritePool[a.first + 5].active = 0;
    *a.cursor = a.end - 1;
    EXPECT_EQ(a.alloc(), a.end - 1);
    EXPECT_EQ(*a.cursor, a.end);
    SpritePool[a.end - 1].active = 1;
    EXPECT_EQ(a.alloc(), a.first + 5);
    EXPECT_EQ(*a.cursor, a.first + 6);

    // Full: 0, and the cursor back at the start.
    SpritePool[a.first + 5].active = 1;
    *a.cursor = a.first + 300;
    EXPECT_EQ(a.alloc(), 0);
    EXPECT_EQ(*a.cursor, a.first);
    // Indices around the range are never handed out.
    EXPECT_FALSE(SpritePool[a.first - 1].active);
    EXPECT_FALSE(SpritePool[a.end].active);
  }
}

TEST_F(SpritePoolTest, FindFreeSpriteHasNoCursorAndNeverReturnsZero) {
  MarkActive(1, 10);
  EXPECT_EQ(FindFreeSprite(0, 20), 10);
  EXPECT_EQ(FindFreeSprite(0, 20), 10);
  EXPECT_EQ(FindFreeSprite(0, 10), 0);
  EXPECT_EQ(FindFreeSprite(7499, 9000), 7499);
}

TEST_F(SpritePoolTest, InitSpriteStartsAtCurrentPosAndKeepsTargetColour) {
  SpriteDefTable[12].frameTime = 3;
  SpriteDefTable[12].nextDef = 13;
  Sprite& s = SpritePool[200];
  s.targetColor = {0.1f, 0.2f, 0.3f, 0.4f};
  s.worldHitRadius = 9;
  s.parent = 4;
  s.lifetime = 8;
  s.scale = {3, 3};
  CurrentPos = {5, 6, 7};
  InitSpriteAt(200, 12, 0x20001, 2);
  EXPECT_EQ(s.active, 1);
  EXPECT_EQ(s.drawGroup, 2u);
  EXPECT_EQ(s.collisionWord, 0x20001u);
  EXPECT_EQ(s.def, &SpriteDefTable[12]);
  EXPECT_EQ(s.animTimer, 3);
  EXPECT_EQ(s.animNext, 13);
  EXPECT_EQ(s.pos.z, 7);
  EXPECT_EQ(s.scale.x, 1);
  EXPECT_EQ(s.cosAngle, 1);
  EXPECT_EQ(s.parent, 0);
  EXPECT_EQ(s.lifetime, 0);
  EXPECT_EQ(s.srcBlend, kBlendSrcAlpha);
  EXPECT_EQ(s.dstBlend, kBlendInvSrcAlpha);
  EXPECT_EQ(s.color.a, 1);
  EXPECT_EQ(s.targetColor.b, 0.3f);
  EXPECT_EQ(s.worldHitRadius, 9);
}

TEST_F(SpritePoolTest, LifetimeFreesWithoutMoving) {
  struct Case {
    int32_t lifetime;
    int frames;
    bool active;
    float y;
  };
  const Case cases[] = {{1, 1, false, 0}, {3, 2, true, 4}, {3, 3, false, 4}, {0, 5, true, 10}};
  for (const Case& c : cases) {
    Sprite& s = Start(300, 1, 0, 0);
    s.speed = 2;
    s.lifetime = c.lifetime;
    for (int f = 0; f < c.frames; ++f) UpdateSprites();
    EXPECT_EQ(s.active, c.active) << "lifetime " << c.lifetime << " after " << c.frames;
    EXPECT_FLOAT_EQ(s.pos.y, c.y) << "lifetime " << c.lifetime << " after " << c.frames;
  }
}

TEST_F(SpritePoolTest, SpeedTweenPassingItsTargetSnapsOnTheFifthFrame) {
  Sprite& s = Start(300, 1, 0, 0);
  s.speed = 2;
  s.speedDelta = -0.5f;
  s.speedTarget = 0;
  // Motion uses the speed before this frame's tween step.
  const struct {
    float speed, delta, y;
  } frames[] = {{1.5f, -0.5f, 2}, {1, -0.5f, 3.5f}, {0.5f, -0.5f, 4.5f}, {0, -0.5f, 5}, {0, 0, 5}, {0, 0, 5}};
  for (const auto& f : frames) {
    UpdateSprites();
    EXPECT_FLOAT_EQ(s.speed, f.speed);
    EXPECT_FLOAT_EQ(s.speedDelta, f.delta);
    EXPECT_FLOAT_EQ(s.pos.y, f.y);
  }
}

TEST_F(SpritePoolTest, ScaleTweensRunPerAxis) {
  Sprite& s = Start(300, 1, 0, 0);
  SetSpriteScale(s, Vec2{1, 1}, Vec2{0.5f, -0.2f}, Vec2{2, 0.7f});
  const struct { float x, dx, y, dy; } frames[] = {{1.5f, 0.5f, 0.8f, -0.2f}, {2, 0.5f, 0.7f, 0}, {2, 0, 0.7f, 0}};
  for (const auto& f : frames) {
    UpdateSprites();
    EXPECT_FLOAT_EQ(s.scale.x, f.x);
    EXPECT_FLOAT_EQ(s.scaleDelta.x, f.dx);
    EXPECT_FLOAT_EQ(s.scale.y, f.y);
    EXPECT_FLOAT_EQ(s.scaleDelta.y, f.dy);
  }
  // Giving only a delta keeps scale and target.
  SetSpriteScale(s, std::nullopt, Vec2{1, 0});
  EXPECT_EQ(s.scale.x, 2);
  EXPECT_EQ(s.scaleTarget.y, 0.7f);
}

TEST_F(SpritePoolTest, FadeEndsExactlyOnTheTarget) {
  Sprite& s = Start(300, 1, 0, 0);
  FadeSpriteAlpha(s, 4, 1, 0);
  s.targetColor.r = 0.3f;  // the other channels fade along
  const float alpha[] = {0.75f, 0.5f, 0.25f};
  for (float a : alpha) {
    UpdateSprites();
    EXPECT_FLOAT_EQ(s.color.a, a);
  }
  UpdateSprites();
  EXPECT_EQ(s.color.a, 0.0f);
  EXPECT_EQ(s.color.r, 0.3f);
  EXPECT_EQ(s.color.g, 1.0f);
  EXPECT_EQ(s.fadeFrames, 0);
  UpdateSprites();
  EXPECT_EQ(s.color.a, 0.0f);

  SetSpriteColorAt(300, {1, 1, 1, 1}, 2);
  EXPECT_EQ(s.targetColor.r, 0.3f) << "no target keeps the old one";
}

TEST_F(SpritePoolTest, SpinTurnsAfterMotionAndRecomputesSineAndCosine) {
  Sprite& s = Start(300, 1, 0, 0);
  s.speed = 1;
  s.spin = 0.5f;
  UpdateSprites();
  EXPECT_FLOAT_EQ(s.pos.x, 0);  // this frame still moved along angle 0
  EXPECT_FLOAT_EQ(s.pos.y, 1);
  EXPECT_FLOAT_EQ(s.angle, 0.5f);
  EXPECT_FLOAT_EQ(s.sinAngle, std::sin(0.5f));
  EXPECT_FLOAT_EQ(s.cosAngle, std::cos(0.5f));
  UpdateSprites();
  EXPECT_FLOAT_EQ(s.pos.x, std::sin(0.5f));
  // Without spin a written angle is not turned into sine and cosine.
  s.spin = 0;
  s.angle = 2;
  UpdateSprites();
  EXPECT_FLOAT_EQ(s.sinAngle, std::sin(1.0f));
}

TEST_F(SpritePoolTest, AnimationFollowsTheChainAndStopsAtFrameTimeZero) {
  SpriteDefTable[20] = {.frameTime = 2, .nextDef = 21};
  SpriteDefTable[21] = {.frameTime = 1, .nextDef = 22};
  SpriteDefTable[22] = {.frameTime = 0, .nextDef = 20};
  Sprite& s = Start(300, 20, 0, 0);
  const int32_t defs[] = {20, 21, 22, 22, 22};
  for (int32_t d : defs) {
    UpdateSprites();
    EXPECT_EQ(s.defIndex, d);
    EXPECT_EQ(s.def, &SpriteDefTable[d]);
  }
}

TEST_F(SpritePoolTest, ChildDiesWithItsParent) {
  // Parent before the child: freed in the same pass.
  Start(200, 1, 0, 0);
  Start(300, 1, 0, 0).parent = 200;
  FreeSprite(200);
  UpdateSprites();
  EXPECT_FALSE(SpritePool[300].active);

  // Child before the parent: one frame later, or at once by the transform.
  Start(150, 1, 0, 0).parent = 200;
  Start(200, 1, 0, 0).lifetime = 1;
  UpdateSprites();
  EXPECT_FALSE(SpritePool[200].active);
  EXPECT_TRUE(SpritePool[150].active);
  EXPECT_FALSE(ComputeSpriteTransform(SpritePool[150], false));
  EXPECT_FALSE(SpritePool[150].active);

  Start(150, 1, 0, 0).parent = 200;
  UpdateSprites();
  EXPECT_FALSE(SpritePool[150].active);
}

TEST_F(SpritePoolTest, ParentChainComposesTransformsAndHitSizes) {
  DefineBox(1, 5);
  const float kHalfPi = 1.57079633f;
  Sprite& grand = Start(100, 1, 100, 50, 4);
  grand.angle = kHalfPi;
  grand.sinAngle = 1;
  grand.cosAngle = 0;
  grand.scale = {2, 2};
  Sprite& parent = Start(120, 1, 10, 0);
  parent.parent = 100;
  parent.scale = {3, 0.5f};
  Sprite& child = Start(110, 1, 0, 4);  // before its parent in the pool
  child.parent = 120;
  child.scale = {0.5f, 1};
  child.angle = 0.25f;

  ASSERT_TRUE(ComputeSpriteTransform(child, false));
  // Local (x, y) turned by the grandparent: (x, y) -> (2y, -2x) + (100, 50).
  EXPECT_FLOAT_EQ(parent.world.m[3][0], 100);
  EXPECT_FLOAT_EQ(parent.world.m[3][1], 30);
  EXPECT_FLOAT_EQ(parent.world.m[3][2], 4);
  // The child's (0, 4) through the parent: (10, 2); through the grandparent:
  // (2 * 2 + 100, -2 * 10 + 50).
  EXPECT_NEAR(child.world.m[3][0], 100 + 2 * 2, 1e-4);
  EXPECT_NEAR(child.world.m[3][1], 50 - 2 * 10, 1e-4);
  EXPECT_FLOAT_EQ(child.worldAngle, 0.25f + kHalfPi);
  EXPECT_FLOAT_EQ(child.worldHitRadius, 5 * 0.5f * 3 * 2);
  EXPECT_TRUE(child.transformDone && parent.transformDone && grand.transformDone);

  // Cached until forced.
  child.pos.x = 50;
  ComputeSpriteTransform(child, false);
  EXPECT_NEAR(child.world.m[3][1], 30, 1e-4);
  ComputeSpriteTransform(child, true);
  EXPECT_NEAR(child.world.m[3][1], 50 - 2 * 10 - 2 * 50 * 3, 1e-3);
}

TEST_F(SpritePoolTest, CapsuleAxisFollowsScaleAngleAndParent) {
  DefineBox(2, 4, 10);
  Sprite& s = Start(300, 2, 100, 50);
  s.scale = {1, 2};
  ASSERT_TRUE(ComputeSpriteTransform(s, false));
  EXPECT_FLOAT_EQ(s.worldCapsule[0], 100);
  EXPECT_FLOAT_EQ(s.worldCapsule[1], 30);
  EXPECT_FLOAT_EQ(s.worldCapsule[0] + s.worldCapsule[2], 100);
  EXPECT_FLOAT_EQ(s.worldCapsule[1] + s.worldCapsule[3], 70);
  EXPECT_FLOAT_EQ(s.worldCapsuleHalfLen, 20);
  EXPECT_FLOAT_EQ(s.worldHitRadius, 4);

  // Under a parent turned a quarter and scaled by 3: start by the full
  // matrix, delta by the linear part, half length by the parent's y scale.
  Sprite& p = Start(200, 1, 10, 20);
  p.sinAngle = 1;
  p.cosAngle = 0;
  p.scale = {3, 3};
  s.parent = 200;
  s.pos = {0, 0, 0};
  ASSERT_TRUE(ComputeSpriteTransform(s, true));
  // (x, y) -> (3y + 10, -3x + 20)
  EXPECT_NEAR(s.worldCapsule[0], 3 * -20 + 10, 1e-4);
  EXPECT_NEAR(s.worldCapsule[1], 20, 1e-4);
  EXPECT_NEAR(s.worldCapsule[2], 3 * 40, 1e-4);
  EXPECT_NEAR(s.worldCapsule[3], 0, 1e-4);
  EXPECT_FLOAT_EQ(s.worldCapsuleHalfLen, 60);
  EXPECT_FLOAT_EQ(s.worldHitRadius, 12);
}

TEST_F(SpritePoolTest, ParentLoopFreesItsMembersInsteadOfRecursing) {
  Start(200, 1, 0, 0).parent = 201;
  Start(201, 1, 0, 0).parent = 200;
  Start(202, 1, 0, 0).parent = 202;
  EXPECT_FALSE(ComputeSpriteTransform(SpritePool[200], false));
  EXPECT_FALSE(ComputeSpriteTransform(SpritePool[202], false));
  EXPECT_FALSE(SpritePool[200].active);
  EXPECT_FALSE(SpritePool[202].active);
}

TEST_F(SpritePoolTest, IndexZeroStaysInert) {
  InitSpriteAt(0, 1, 0xFFFFFFFF, 1);
  InitSprite(SpritePool[0], 1, 0xFFFFFFFF, 1);
  EXPECT_FALSE(SpritePool[0].active);

  // Code holding a 0 from a full allocator may write to it directly.
  DefineBox(1, 10);
  Sprite& zero = SpritePool[0];
  zero = SpritePool[1];
  zero.active = 1;
  zero.def = &SpriteDefTable[1];
  zero.speed = 5;
  zero.cosAngle = 1;
  zero.drawGroup = 1;
  zero.collisionWord = 0xFFFFFFFF;
  UpdateSprites();
  EXPECT_EQ(zero.pos.y, 0);
  EXPECT_FALSE(ComputeSpriteTransform(zero, true));
  FillSpriteVertices(kSpriteCount);
  DrawSprites(0, kSpriteCount);
  EXPECT_TRUE(device.strips.empty());

  Sprite copy;
  CopySprite(copy, 0);
  EXPECT_EQ(copy.active, 0);
  EXPECT_EQ(copy.speed, 5);
  EXPECT_EQ(GetSprite(7500), nullptr);
  EXPECT_EQ(GetSprite(-1), nullptr);
  FreeSprite(7500);
  EXPECT_EQ(GetSprite(7499), &SpritePool[7499]);
}

TEST_F(SpritePoolTest, BlendPresets) {
  const struct {
    int32_t preset;
    uint32_t src, dst;
  } cases[] = {{0, 5, 6}, {1, 5, 2}, {2, 1, 3}, {3, 9, 5}, {4, 10, 2}, {5, 10, 2}, {-1, 10, 2}};
  Sprite& s = Start(300, 1, 0, 0);
  for (const auto& c : cases) {
    SetSpriteBlend(s, c.preset);
    EXPECT_EQ(s.srcBlend, c.src) << c.preset;
    EXPECT_EQ(s.dstBlend, c.dst) << c.preset;
  }
}

// The passes walk only the live records: whatever way a record of the pool
// became active (started, copied over, or its flag written directly) it is
// walked, in index order; copies outside the pool are not.
TEST_F(SpritePoolTest, ActiveSpritesAreWalkedHoweverTheyWereStarted) {
  Start(7000, 1, 0, 0);
  Start(150, 1, 0, 0);
  Sprite& direct = Start(6000, 1, 0, 0);
  direct.active = 0;
  std::vector<int32_t> seen;
  auto walk = [&](int32_t first, int32_t end) {
    seen.clear();
    ForEachActiveSprite(first, end, [&](int32_t i) { seen.push_back(i); });
    return seen;
  };
  EXPECT_EQ(walk(1, kSpriteCount), (std::vector<int32_t>{150, 7000}));
  direct.active = 1;  // shown again by its owner without a new start
  SpritePool[64] = SpritePool[150];  // a whole record copied into the pool
  Sprite outside = SpritePool[150];  // and one copied out of it
  outside.active = 1;
  EXPECT_EQ(walk(1, kSpriteCount), (std::vector<int32_t>{64, 150, 6000, 7000}));
  EXPECT_EQ(walk(64, 150), (std::vector<int32_t>{64}));
  EXPECT_EQ(walk(65, 7000), (std::vector<int32_t>{150, 6000}));
  direct.speed = 3;
  UpdateSprites();
  EXPECT_FLOAT_EQ(direct.pos.y, 3) << "a directly re-shown sprite moves";
  FreeSprite(150);
  EXPECT_EQ(walk(1, kSpriteCount), (std::vector<int32_t>{64, 6000, 7000}));
  ResetSpritePool();
  EXPECT_TRUE(walk(1, kSpriteCount).empty());
}

}  // namespace
