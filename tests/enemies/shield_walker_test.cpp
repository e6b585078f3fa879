// The shield walker's cycle: walking in or backing off, waking and idling
// by the player's distance, what its hits cost, its weapons, its parts'
// depths, the shield's blockers and the shield that fades with it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/map/map_data.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "enemies/shield.h"
#include "engine/current_pos.h"
#include "engine/sprite.h"
#include "engine/sprite_hit.h"
#include "player/attack_kind.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

// Column 8 of the floor, 100 px from the left wall: room to back off and
// to walk toward a player up to 400 px to the right.
constexpr float kStartColumn = 8;
constexpr float kStartX = kStartColumn * 40 + 20;
constexpr float kPlayerY = 380;

class ShieldWalkerTest : public EnemyTest {
 protected:
  ENE_SHIELD* Spawn(int32_t variant = 0) {
    ENE_SHIELD* walker = SpawnObject<ENE_SHIELD>(kStartColumn, 9.0f, variant);
    EXPECT_TRUE(walker && walker->alive);
    return walker;
  }
  // Steps until the walker has run the update of cycle frame c.
  void RunThroughFrame(const ENE_SHIELD& walker, int32_t c) {
    for (int i = 0; i < 400 && walker.counter != (c + 1) % 160; ++i) Step();
  }
  static float WorldDepth(uint32_t sprite) { return nobra::SpritePool[sprite].world.m[3][2]; }
};

TEST_F(ShieldWalkerTest, ACycleWalksFourStepsInOrBacksOffTwoFromACloserPlayer) {
  struct Case {
    float playerDx;
    float moved;
    int footfalls;
  };
  for (const Case& c : {Case{300, 80, 4}, Case{150, -40, 2}, Case{-300, -80, 4}, Case{-150, 40, 2}}) {
    SCOPED_TRACE(c.playerDx);
    ClearWorld();
    const float startX = c.playerDx < 0 ? kStartX + 320 : kStartX;
    ENE_SHIELD* walker = SpawnObject<ENE_SHIELD>((startX - 20) / 40, 9.0f, 0);
    ASSERT_TRUE(walker && walker->alive);
    PutPlayerBody(startX + c.playerDx, kPlayerY);
    const int before = sounds.starts(47);
    RunThroughFrame(*walker, 100);
    EXPECT_FLOAT_EQ(walker->x - startX, c.moved);
    EXPECT_EQ(sounds.starts(47) - before, c.footfalls);
    EXPECT_EQ(walker->velocityX, 0) << "stopped to fire";
    RunThroughFrame(*walker, 159);
    EXPECT_EQ(walker->counter, 0) << "a new cycle";
  }
}

// Out of the 500 x 200 box at cycle frame 19 it idles in its aiming pose;
// back in the box, it goes on from there.
TEST_F(ShieldWalkerTest, AWalkerIdlesAtFrame19WhileThePlayerIsOutOfItsBox) {
  struct Case {
    float dx, dy;
    bool idles;
  };
  for (const Case& c : {Case{300, 0, false}, Case{520, 0, true}, Case{-520, 0, true}, Case{300, -230, true}}) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    ClearWorld();
    ENE_SHIELD* walker = Spawn();
    Step();
    PutPlayerBody(kStartX + c.dx, walker->y + c.dy);
    Step(40);
    EXPECT_EQ(walker->active, c.idles ? 0 : 1);
    EXPECT_EQ(walker->counter, c.idles ? 19 : 41);
    EXPECT_FLOAT_EQ(walker->x, c.idles ? kStartX : kStartX + 20);
    PutPlayerBody(kStartX + 300, kPlayerY);
    Step();
    EXPECT_EQ(walker->active, 1) << "awake again";
    EXPECT_EQ(walker->counter, c.idles ? 20 : 42);
  }
}

// Struck behind the body (away from the shield) or on the shield.
TEST_F(ShieldWalkerTest, PlasmaAndTheBreakerCostTheBodyTwiceAndTheShieldNothing) {
  struct Case {
    ATTACK_KIND kind;
    bool onShield;
    int32_t cost;
  };
  const Case cases[] = {{kAttackPlasmaBeam, false, 20},  {kAttackPlasmaBurst, false, 20},
                        {kAttackSealBreaker, false, 20}, {kAttackKnife, false, 10},
                        {kAttackSlash, false, 10},       {kAttackPlasmaBeam, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << (c.onShield ? " on the shield" : " on the body"));
    ClearWorld();
    ENE_SHIELD* walker = Spawn();
    Step(2);
    const std::vector<ENE_SHIELD_SHIELD*> shields = test::FindObjects<ENE_SHIELD_SHIELD>();
    ASSERT_EQ(shields.size(), 1u);
    const nobra::Sprite& target = nobra::SpritePool[c.onShield ? shields[0]->mainSprite : walker->bodySprite];
    const PlanePoint at = gameMap.ScreenToWorld(target.world.m[3][0], target.world.m[3][1]);
    const int32_t life = walker->life;
    SpawnObject<TestAttack>(c.kind, 10, 100, c.onShield ? at.x + 12 : at.x - 10, at.y, 2.0f);
    Step();
    EXPECT_EQ(life - walker->life, c.cost);
    EXPECT_EQ(walker->flashFrames > 0, c.cost > 0);
    EXPECT_EQ(shields[0]->flashFrames > 0, c.onShield) << "the shield answers with its own flash";
  }
}

TEST_F(ShieldWalkerTest, TheShieldFadesOutWithItsDyingWalker) {
  ENE_SHIELD* walker = Spawn();
  Step(2);
  ENE_SHIELD_SHIELD* shield = test::FindObjects<ENE_SHIELD_SHIELD>().at(0);
  const uint32_t image = shield->mainSprite;
  walker->life = 0;
  Step(2);
  EXPECT_EQ(shield->state, 1);
  EXPECT_GT(nobra::SpritePool[image].fadeFrames, 60) << "fading to black";
  EXPECT_EQ(nobra::SpritePool[image].targetColor.r, 0);
  int walkerEnd = 0, shieldEnd = 0;
  for (int frame = 3; frame < 100 && (!walkerEnd || !shieldEnd); ++frame) {
    Step();
    if (!walkerEnd && test::CountObjects<ENE_SHIELD>() == 0) walkerEnd = frame;
    if (!shieldEnd && test::CountObjects<ENE_SHIELD_SHIELD>() == 0) shieldEnd = frame;
  }
  EXPECT_EQ(walkerEnd, 64);
  EXPECT_EQ(shieldEnd, walkerEnd);
}

// The laser sweeps from cycle frame 101 on and fires no pellets; the
// shotgun spins up at 100 and 130 and fires four volleys of five.
TEST_F(ShieldWalkerTest, EachVariantFiresItsOwnWeaponAfterTheWalk) {
  struct Case {
    int32_t variant;
    int pellets;
    float spinAt100, spinAt130;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 20, kPi / 180, kPi / 72}}) {
    SCOPED_TRACE(c.variant);
    ClearWorld();
    ENE_SHIELD* walker = Spawn(c.variant);
    PutPlayerBody(kStartX + 300, walker->y - 150);
    RunThroughFrame(*walker, 100);
    EXPECT_FLOAT_EQ(nobra::SpritePool[walker->weaponSprite].spin, c.spinAt100);
    RunThroughFrame(*walker, 130);
    EXPECT_FLOAT_EQ(nobra::SpritePool[walker->weaponSprite].spin, c.spinAt130);
    EXPECT_EQ(test::CountObjects<ENE_SHIELD_SHOTGUN>(), c.pellets / 4);
    RunThroughFrame(*walker, 159);
    EXPECT_EQ(test::CountObjects<ENE_SHIELD_SHOTGUN>(), c.pellets);
    EXPECT_EQ(test::CountObjects<ENE_SHIELD_LASERSHOT>() > 0, c.variant == 0) << "flames where the laser struck";
    EXPECT_EQ(nobra::SpritePool[walker->weaponSprite].spin, 0) << "the cycle's end stops the spin";
  }
}

// Leg A stacks thigh, shin, foot in front of the body, leg B the same order
// behind it; the laser's muzzle glow lies in front of everything.
TEST_F(ShieldWalkerTest, ThePartsAndTheMuzzleGlowLieAtTheirWorldDepths) {
  ENE_SHIELD* walker = Spawn();
  PutPlayerBody(kStartX + 300, kPlayerY);
  RunThroughFrame(*walker, 101);
  const ENE_SHIELD::Leg& a = walker->legs[0];
  const ENE_SHIELD::Leg& b = walker->legs[1];
  const struct {
    const char* part;
    uint32_t sprite;
    float depth;
  } parts[] = {{"thigh A", a.thigh, 0.597f}, {"shin A", a.shin, 0.598f},
               {"foot A", a.foot, 0.599f},   {"body", walker->bodySprite, 0.6f},
               {"thigh B", b.thigh, 0.601f}, {"shin B", b.shin, 0.602f},
               {"foot B", b.foot, 0.603f},   {"weapon", walker->weaponSprite, 0.604f}};
  for (const auto& part : parts) EXPECT_NEAR(WorldDepth(part.sprite), part.depth, 1e-5f) << part.part;

  int glows = 0;
  for (const EffectSlot& e : EFFECT_SLOT) {
    if (!e.used || nobra::SpritePool[e.sprite].defIndex != 335) continue;
    ++glows;
    EXPECT_NEAR(WorldDepth(static_cast<uint32_t>(e.sprite)), 0.1f, 1e-5f);
  }
  EXPECT_GT(glows, 0);
}

// The shield stops shots with three blocking circles of radius 12 along its
// face: at its centre and 25 px above and below it, 3 px either side. A shot
// stands just inside or just outside each circle on four sides.
TEST_F(ShieldWalkerTest, TheShieldsThreeBlockersStopShotsAlongItsFace) {
  Spawn();
  PutPlayerBody(kStartX + 300, kPlayerY);
  Step();
  const std::vector<ENE_SHIELD_SHIELD*> shields = test::FindObjects<ENE_SHIELD_SHIELD>();
  ASSERT_EQ(shields.size(), 1u);
  const ENE_SHIELD_SHIELD& shield = *shields[0];
  const nobra::Matrix& image = nobra::SpritePool[shield.mainSprite].world;
  const float scale = std::hypot(image.m[0][0], image.m[0][1]);
  const float radius = 12 * scale;
  // A shot's point: a circle of radius 1 that blocking stops.
  constexpr uint32_t kShotWord = 0x08000008;
  const int32_t shot = nobra::AllocSprite();
  ASSERT_NE(shot, 0);
  const struct { float x, y; } blockers[] = {{0, 0}, {-3, -25}, {3, 25}};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    const auto blocker = static_cast<int32_t>(shield.hitSprites[static_cast<size_t>(n) + 1]);
    const float cx = blockers[n].x * image.m[0][0] + blockers[n].y * image.m[1][0] + image.m[3][0];
    const float cy = blockers[n].x * image.m[0][1] + blockers[n].y * image.m[1][1] + image.m[3][1];
    for (const float dirAngle : {0.0f, 1.5707964f, 3.1415927f, 4.712389f}) {
      for (const float margin : {-0.3f, 0.3f}) {
        const float d = radius + 1 + margin;
        nobra::CurrentPos = {cx + d * std::cos(dirAngle), cy + d * std::sin(dirAngle), 0};
        nobra::InitSpriteAt(shot, 300, kShotWord, 1);
        nobra::ComputeSpriteTransform(nobra::SpritePool[shot], true);
        EXPECT_EQ(nobra::HitTestSprites(shot, blocker, kShotWord >> 16, kShotWord << 16), margin < 0)
            << "side " << dirAngle << ", " << d << " px from the centre";
      }
    }
  }
  nobra::FreeSprite(shot);
}

class Filler : public OBJ_STATUS {};

// With no slot or no sprites left for its shield the walker still fights:
// its own slot is held while it is built, so the shield cannot take it.
TEST_F(ShieldWalkerTest, AWalkerWhoseShieldFindsNoSlotOrSpriteFightsWithoutIt) {
  for (const bool noSlot : {true, false}) {
    SCOPED_TRACE(noSlot ? "no slot" : "no sprites");
    ClearWorld();
    nobra::ResetSpritePool();
    if (noSlot) {
      Filler* last = nullptr;
      while (Filler* f = SpawnObject<Filler>()) last = f;
      last->alive = 0;
      UpdateWorld();
    } else {
      // The walker's root, body, six leg parts and weapon, and no more.
      for (int32_t i = nobra::kSpriteAllocFirst; i < nobra::kSpriteAllocEnd; ++i)
        nobra::SpritePool[i].active = i >= nobra::kSpriteAllocEnd - 9 ? 0 : 1;
    }
    ENE_SHIELD* walker = SpawnObject<ENE_SHIELD>(kStartColumn, 9.0f, 0);
    ASSERT_NE(walker, nullptr);
    UpdateWorld();
    EXPECT_EQ(walker->alive, 1);
    EXPECT_EQ(test::CountObjects<ENE_SHIELD_SHIELD>(), 0);
    PutPlayerBody(kStartX + 300, kPlayerY);
    Step(40);
    EXPECT_GT(walker->x, kStartX) << "walking";
    ClearWorld();
    nobra::ResetSpritePool();
  }
}

}  // namespace
}  // namespace enemytest
