// The red, yellow, green and blue rounds' attacks of the core fight, in the
// arena of room 504: the flames, the bombs' fuse and blast, the wheels'
// range and their shots' markers, the beam stopped by what blocks shots and
// the variant's charges it leaves there.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_blue.h"
#include "bosses/morvecore/morvecore_green.h"
#include "bosses/morvecore/morvecore_platforms.h"
#include "bosses/morvecore/morvecore_red_yellow.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/morvecore_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

constexpr int32_t kSeBomb = 43;

// Stands still: the director in a state with no turn, nothing attacking.
constexpr uint8_t kStillState = 5;

class MorvecoreRoundsTest : public MorvecoreTest {
 protected:
  BOSS_MORVECORE* StillDirector(bool variant = false) {
    BOSS_MORVECORE* d = Director(variant);
    Enter(*d, kStillState);
    return d;
  }
};

// A still flame: what it costs a standing or dashing player, by its colour;
// its hit circle hangs on the picture at 2.7 times its shrinking width, and
// it is gone after 20 updates.
TEST_F(MorvecoreRoundsTest, AFlameHurtsByTwoWithACircleThatShrinksWithItForTwentyFrames) {
  struct Case {
    int32_t blue;
    uint32_t word;
    int32_t hurt;
  };
  const Case cases[] = {{0, kWordPlayerBody, 2}, {0, kWordPlayerDashing, 0}, {1, kWordPlayerDashing, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "blue " << c.blue << " word " << std::hex << c.word);
    ClearWorld();
    ASSERT_NE(SpawnObject<BOSS_MORVECORE_R_FLAME>(700.0f, 400.0f, 0.0f, 0.0f, 20.0f, 0.0f, c.blue), nullptr);
    EXPECT_EQ(HurtAt(700, 400, c.word), c.hurt);
  }
  ClearWorld();
  PutPlayerBody(100, 400);
  auto* flame = SpawnObject<BOSS_MORVECORE_R_FLAME>(700.0f, 400.0f, 0.0f, 0.0f, 20.0f, 0.0f, 0);
  ASSERT_NE(flame, nullptr);
  const ObjRef ref = ObjRef::Of(flame);
  const nobra::Sprite& picture = nobra::SpritePool[flame->mainSprite];
  const nobra::Sprite& circle = nobra::SpritePool[flame->hitSprites[0]];
  int updates = 0;
  for (; ref && updates < 30; ++updates) {
    Step();
    if (updates == 9) {
      EXPECT_NEAR(picture.scale.x, 20 * RingScaleAt(400) * 11 / 40, 1e-4f) << "half its height, shrinking";
      EXPECT_NEAR(circle.worldHitRadius, 2.7f * picture.scale.x, 1e-4f);
    }
  }
  EXPECT_EQ(updates, 20);
}

TEST_F(MorvecoreRoundsTest, ABombFliesHarmlesslySlowsToAStopThenItsBlastHurtsFor160Frames) {
  const RingPoint at = ProjectToRing(720, 400);
  struct Case {
    int32_t kind;
    uint32_t word;
    int hurtFrames;
  };
  const Case cases[] = {
      {0, kWordPlayerBody, 160},
      {0, kWordPlayerDashing, 0},
      {4, kWordPlayerDashing, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " word " << std::hex << c.word);
    auto* bomb = SpawnObject<BOSS_MORVECORE_Y_BOMBER>(at.screenX, at.screenY, 0.0f, 3.0f, c.kind);
    ASSERT_NE(bomb, nullptr);
    EXPECT_GE(bomb->counter, 100);
    EXPECT_LE(bomb->counter, 109);
    // Where it is: it flies on the screen and keeps the world point it
    // started from.
    auto where = [&] {
      const nobra::Vec3 p = nobra::SpritePool[bomb->mainSprite].pos;
      return ScreenToWorld(p.x, p.y);
    };
    int flightHurt = 0;
    while (bomb->counter > 0) flightHurt += HurtAt(where().x, where().y);
    EXPECT_EQ(flightHurt, 0) << "it passes through the player in flight";
    EXPECT_EQ(bomb->speed, 0) << "stopped as the fuse runs out";
    const int bursts = sounds.starts(kSeBomb);
    const ObjRef ref = ObjRef::Of(bomb);
    const float bx = where().x, by = where().y;
    int hurtFrames = 0;
    for (int i = 0; i < 170; ++i) hurtFrames += HurtAt(bx, by, c.word) > 0;
    EXPECT_EQ(sounds.starts(kSeBomb), bursts + 1);
    EXPECT_EQ(hurtFrames, c.hurtFrames);
    EXPECT_FALSE(ref);
  }
}

TEST_F(MorvecoreRoundsTest, OnlyAKindTwoBombBurstsWhenStruckAndOnlyBeforeItsFuseRunsOut) {
  const RingPoint at = ProjectToRing(600, 400);
  for (const int32_t kind : {0, 2}) {
    SCOPED_TRACE(kind);
    auto* bomb = SpawnObject<BOSS_MORVECORE_Y_BOMBER>(at.screenX, at.screenY, 0.0f, 0.0f, kind);
    Step(3);
    auto* attack = SpawnObject<enemytest::TestAttack>(kAttackSlash, 10, 10, bomb->x, bomb->y, 30);
    Step();
    attack->alive = 0;
    Step();
    if (kind == 2) {
      EXPECT_LT(bomb->counter, 0) << "burst the update after the strike";
    } else {
      EXPECT_GT(bomb->counter, 0);
    }
    const int32_t fuse = bomb->counter;
    attack = SpawnObject<enemytest::TestAttack>(kAttackSlash, 10, 10, bomb->x, bomb->y, 30);
    Step();
    attack->alive = 0;
    if (kind == 2) {
      EXPECT_EQ(bomb->counter, fuse - 1) << "a blast struck does not burst again";
    }
    bomb->alive = 0;
    Step();
  }
}

TEST_F(MorvecoreRoundsTest, AShotBornInAWallEndsInItsFirstUpdate) {
  auto* shot = SpawnObject<BOSS_MORVECORE_Y_SHOT>(300.0f, 690.0f, 0, 2.0f);
  const ObjRef ref = ObjRef::Of(shot);
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(MorvecoreRoundsTest, AWheelFiresOnlyAtAPlayerStrictlyInsideItsRadius) {
  BOSS_MORVECORE* director = StillDirector();
  BOSS_MORVECORE_CORE& core = *director->Core(1, 3);
  core.coreState = 34;
  auto* wheel = SpawnObject<BOSS_MORVECORE_G_LADER2>(100000, &core);
  PutPlayerBody(core.x + 400, core.y);
  Step(80);
  ASSERT_EQ(wheel->radius, 160);
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_G_SHOT>(), 0);
  PutPlayerBody(core.x + 160, core.y);
  Step(10);
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_G_SHOT>(), 0) << "on the rim";
  PutPlayerBody(core.x + 159, core.y);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_G_SHOT>(), 1);
  Step(8);
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_G_SHOT>(), 1) << "8 frames apart";
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_G_SHOT>(), 2);
  // Its core out of the round, it shrinks away.
  core.coreState = 39;
  const ObjRef ref = ObjRef::Of(wheel);
  Step(38);
  EXPECT_TRUE(ref);
  EXPECT_LT(wheel->radius, 20);
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(MorvecoreRoundsTest, AFreeWheelBouncesOffTheFloorAndExplodesWhenSpent) {
  BOSS_MORVECORE* director = Director();
  Enter(*director, 31);
  auto* wheel = SpawnObject<BOSS_MORVECORE_G_LADER>(300.0f, 640.0f, 0.0f, 1.0f, 720, director);
  ASSERT_NE(wheel, nullptr);
  for (int i = 0; i < 60 && wheel->velocityY > 0; ++i) Step();
  EXPECT_LE(wheel->velocityY, -1);
  EXPECT_GE(wheel->velocityY, -2);
  EXPECT_LE(std::fabs(wheel->velocityX), 1.5f);
  const ObjRef ref = ObjRef::Of(wheel);
  auto* attack = SpawnObject<enemytest::TestAttack>(kAttackStamp, 250, 10, wheel->x, wheel->y, 30);
  Step();
  attack->alive = 0;
  EXPECT_LE(wheel->life, 0) << "every kind counts";
  Step();
  EXPECT_FALSE(ref) << "it explodes in the update that sees its life spent";
}

TEST_F(MorvecoreRoundsTest, AShotsMarkerFadesWhenItBurstsEarlyAndGoesWithTheShot) {
  StillDirector();
  // From the middle of the room at a point in the floor: it meets the floor
  // before its 16th frame.
  const RingPoint from = ProjectToRing(600, 600);
  const RingPoint to = ProjectToRing(600, 700);
  auto* shot = SpawnObject<BOSS_MORVECORE_G_SHOT>(from.screenX, from.screenY, to.screenX, to.screenY);
  ASSERT_NE(shot, nullptr);
  const uint32_t marker = shot->marker.index;
  ASSERT_NE(marker, 0u);
  while (shot->state == 0 && shot->counter < 16) Step();
  ASSERT_NE(shot->state, 0);
  ASSERT_LT(shot->counter, 16);
  Step();
  EXPECT_GE(nobra::SpritePool[marker].fadeFrames, 15) << "its marker fades out at once";
  EXPECT_EQ(nobra::SpritePool[marker].targetColor.a, 0);
  const ObjRef ref = ObjRef::Of(shot);
  while (ref) Step();
  EXPECT_FALSE(nobra::SpritePool[marker].active) << "the marker goes with its shot";
}

// ---- The beam -------------------------------------------------------------------

// Something that blocks shots, standing on the ring.
class ShotBlock : public OBJ_FLOORBASE {
 public:
  ShotBlock(float worldX, float worldY, float radius) : OBJ_FLOORBASE(1) {
    x = worldX;
    y = worldY;
    mainSprite = hitSprites[0] = enemytest::MakeHitSprite(worldX, worldY, 0x80800, radius);
  }
};

class BeamTest : public MorvecoreRoundsTest {
 protected:
  void SetUp() override {
    MorvecoreRoundsTest::SetUp();
    director = StillDirector();
    core = director->Core(1, 3);
    // The core below it and the platforms under it out of the way (the
    // order sends these out).
    director->Core(2, 3)->x += 120;
    for (size_t k : {0u, 5u}) core->floorSlots[k].getAs<BOSS_MORVECORE_FLOOR>()->mode = morvecore::kPlatformOut;
    Step(41);
    // Set in the middle of its state: the core makes no beam of its own.
    core->coreState = 51;
    beam = SpawnObject<BOSS_MORVECORE_B_SHOT>(core, 0);
  }
  BOSS_MORVECORE* director = nullptr;
  BOSS_MORVECORE_CORE* core = nullptr;
  BOSS_MORVECORE_B_SHOT* beam = nullptr;
};

TEST_F(BeamTest, TheBeamWarnsThenHurtsOnceAFrameDownToTheFloor) {
  int warned = 0;
  for (int i = 0; i < 60; ++i) warned += HurtAt(core->x, 560);
  EXPECT_EQ(warned, 0) << "60 frames of warning";
  EXPECT_EQ(HurtAt(core->x, 560), 4) << "touched at two steps, hurt once";
  EXPECT_EQ(HurtAt(core->x + 60, 560), 0);
  // The last stretch ends at the floor's face (row 17).
  EXPECT_NEAR(beam->y + beam->halfHeight, 17 * 40, 1);
  core->coreState = 52;
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_B_SHOT>(), 1) << "52 holds it too";
  core->coreState = 39;
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_B_SHOT>(), 0);
}

TEST_F(BeamTest, ABlockBetweenTheCoreAndThePlayerStopsTheBeamAtItsNearEdge) {
  const float blockY = 500;
  auto* block = SpawnObject<ShotBlock>(core->x, blockY, 10.0f);
  ASSERT_NE(block, nullptr);
  Step(61);
  // The world radius of the block at its height.
  const float radius = nobra::SpritePool[block->mainSprite].worldHitRadius / RingScaleAt(blockY);
  EXPECT_NEAR(beam->y + beam->halfHeight, blockY - radius, 1) << "the end";
  EXPECT_EQ(HurtAt(core->x, 620), 0) << "behind the block";
  EXPECT_EQ(HurtAt(core->x, 430), 4) << "in front of it";
  // The last stretch's half height carries into the traces that follow.
  const float stretch = beam->halfHeight;
  ASSERT_NE(stretch, 20);
  block->alive = 0;
  Step(3);
  EXPECT_EQ(beam->halfHeight, stretch);
}

// In the variant the beam leaves a charge where it ends every fourth frame.
// A charge rides its blocker's movement for 50 frames, then turns live,
// hurts for 3 and drifts back up the beam for 30 frames; one whose blocker
// is gone stays where it was.
TEST_F(BeamTest, InTheVariantTheBeamLeavesChargesThatRideItsBlockerThenHurtAndDriftBack) {
  auto* block = SpawnObject<ShotBlock>(core->x, 500.0f, 10.0f);
  ASSERT_NE(block, nullptr);
  block->moveX = 2;
  Step(70);
  EXPECT_EQ(test::CountObjects<BOSS_MORVECORE_B_BLASTER>(), 0) << "none outside the variant";
  coreVariant = 1;
  // The first charge made from now on.
  const auto nextCharge = [&]() -> BOSS_MORVECORE_B_BLASTER* {
    std::set<uint64_t> seen;
    test::CountNew<BOSS_MORVECORE_B_BLASTER>(seen);
    for (int i = 0; i < 8; ++i) {
      Step();
      for (auto* charge : test::FindObjects<BOSS_MORVECORE_B_BLASTER>())
        if (seen.insert((uint64_t{static_cast<uint32_t>(charge->tableSlot)} << 32) |
                        ObjectSlotSerial(charge->tableSlot))
                .second)
          return charge;
    }
    return nullptr;
  };
  BOSS_MORVECORE_B_BLASTER* charge = nextCharge();
  ASSERT_NE(charge, nullptr);
  EXPECT_NEAR(charge->y, beam->y + beam->halfHeight, 1) << "at the beam's end";
  const ObjRef ref = ObjRef::Of(charge);
  // It may have had its first update in the frame it was made: the count
  // (90 at its start) says how far it has come.
  const int32_t rides = charge->counter - 39;
  const float x0 = charge->x;
  const float y0 = charge->y;
  EXPECT_FLOAT_EQ(x0, beam->x + 2.0f * static_cast<float>(90 - charge->counter));
  int waited = 0;
  for (; ref && charge->state == 0 && waited < 60; ++waited) {
    EXPECT_EQ(nobra::SpritePool[charge->hitSprites[0]].collisionWord, 0u) << "harmless while it waits";
    Step();
  }
  EXPECT_EQ(waited, rides) << "live from its count 40";
  EXPECT_FLOAT_EQ(charge->x - x0, 2.0f * static_cast<float>(rides)) << "carried along all the while";
  EXPECT_EQ(charge->y, y0);
  EXPECT_EQ(HurtAt(charge->x, charge->y - 2), 3);
  int live = 2;  // the update that made it live, and the one that hurt
  for (; ref && live < 40; ++live) Step();
  EXPECT_EQ(live, 30);

  charge = nextCharge();
  ASSERT_NE(charge, nullptr);
  const ObjRef riding = ObjRef::Of(charge);
  const float xa = charge->x;
  Step(5);
  ASSERT_TRUE(riding);
  EXPECT_FLOAT_EQ(charge->x - xa, 10) << "riding the blocker";
  block->alive = 0;
  Step();
  ASSERT_TRUE(riding);
  const float x1 = charge->x;
  while (riding && charge->state == 0) Step();
  ASSERT_TRUE(riding);
  EXPECT_EQ(charge->x, x1) << "its blocker gone, nothing to ride";
  coreVariant = 0;
}

}  // namespace
}  // namespace bosstest
