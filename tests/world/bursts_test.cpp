/*
 * Spawns effect bursts and debris objects into the world fixture, then reads what they left in the
 * shared tables: EFFECT_SLOT, the sprite pool and OBJ_TABLE. The burst tests find pieces by slot
 * number, which works only if the table is empty and effectSlotHint is 0 before the spawn, so both
 * are reset between bursts. The debris tests mostly build a small map, set speeds by hand and
 * count UpdateWorld calls up to the one in which an object leaves its slot.
 */
#include <cmath>

#include "core/world/blockchip_obj.h"
#include "core/world/bombl_obj.h"
#include "core/world/bursts.h"
#include "core/world/world_services.h"
#include "tests/world/world_fixture.h"

namespace worldtest {
namespace {

using Bursts = World;

TEST_F(Bursts, PieceCounts) {
  struct Case {
    const char* name;
    void (*spawn)();
    int effects;
  };
  // A shard burst takes one slot more than its shards, for the parent they hang on: 5 shards use 6
  // slots, 4 use 5. Asking for 0 shards must not leave a lone parent behind.
  const Case cases[] = {
      {"explosion", [] { SpawnExplosion(10, 20, 1); }, 31},
      {"explosion of", [] { SpawnExplosionOf(305, 10, 20, 1); }, 31},
      {"spark explosion", [] { SpawnSparkExplosion(10, 20, 1); }, 31},
      {"ring", [] { SpawnRing(3, 0, 0, 1); }, 256},
      {"shards", [] { SpawnShards(5, 1, 100, 300, 0.5f, 1, 0); }, 6},
      {"shards between points", [] { SpawnShardsEx(4, 2, 100, 80, 300, 160, 1, 0.5f, 0.3f, 20); }, 5},
      {"no shards", [] { SpawnShardsEx(0, 2, 100, 80, 300, 160, 1, 0.5f, 0.3f, 20); }, 0},
  };
  for (const Case& c : cases) {
    c.spawn();
    EXPECT_EQ(UsedEffects(), c.effects) << c.name;
    ClearWorld();
    effectSlotHint = 0;
  }
}

TEST_F(Bursts, FullTableSpawnsNothingAndPartialRoomExactlyThat) {
  for (EffectSlot& s : EFFECT_SLOT) s.used = 1;
  effectSlotHint = 100;
  SpawnExplosion(0, 0, 1);
  EXPECT_EQ(effectSlotHint, 0u);
  EXPECT_EQ(SpawnShards(4, 0, 0, 100, 0, 1, 0), 0) << "no parent, no shards";

  // An explosion wants 31 pieces but finds three free slots: it must fill exactly those and drop
  // the rest.
  for (int i : {10, 20, 30}) EFFECT_SLOT[i].used = 0;
  SpawnExplosion(0, 0, 1);
  EXPECT_EQ(UsedEffects(), kEffectSlotCount);
  EXPECT_EQ(nobra::SpritePool[EFFECT_SLOT[10].sprite].defIndex, 306);
  for (EffectSlot& s : EFFECT_SLOT) s.used = 0;
}

TEST_F(Bursts, ShapesOfThePieces) {
  SpawnRing(0, 0, 0, 0);
  const nobra::Sprite& first = nobra::SpritePool[EFFECT_SLOT[0].sprite];
  EXPECT_EQ(first.defIndex, 302);
  EXPECT_EQ(first.scale.x, 0) << "size 0: invisible pieces";
  EXPECT_FLOAT_EQ(first.color.a, 0.6f);
  EXPECT_EQ(first.dstBlend, nobra::kBlendOne);
  // The burst lays two rings of 128 pieces one after the other, so slot 128 holds the second
  // ring's first piece.
  const nobra::Sprite& second = nobra::SpritePool[EFFECT_SLOT[128].sprite];
  EXPECT_FLOAT_EQ(second.angle, 3.14159265f / 4) << "the second ring is turned by a quarter of pi";
  ClearWorld();

  effectSlotHint = 0;
  SpawnRing(1, 0, 0, 1);
  for (int i = 0; i < 256; ++i) EXPECT_LT(nobra::SpritePool[EFFECT_SLOT[i].sprite].speed, 0) << "closing in";
  ClearWorld();

  effectSlotHint = 0;
  int32_t parent = SpawnShards(3, 99, 0, 400, 0.5f, 1, 0);  // a kind past the table
  ASSERT_NE(parent, 0);
  EXPECT_EQ(nobra::SpritePool[parent].drawGroup, 0u) << "the parent is never drawn";
  const nobra::Sprite& shard = nobra::SpritePool[EFFECT_SLOT[1].sprite];
  EXPECT_EQ(shard.parent, parent);
  EXPECT_EQ(shard.defIndex, 336 + kColourKindCount - 1);
  EXPECT_EQ(shard.targetColor.a, 0);
}

TEST_F(Bursts, ShardsBetweenPointsEndExactlyAtTheTarget) {
  int32_t parent = SpawnShardsEx(3, 0, 100, 0, 180, 0, 1, 0.8f, 0.3f, 10);
  ASSERT_NE(parent, 0);
  // The last shard's far end is the target's projection, in the parent's
  // frame: a straight run at y = 0 ends on the ring at angle dx / radius.
  const nobra::Sprite& last = nobra::SpritePool[EFFECT_SLOT[3].sprite];
  float radius = RingRadius();
  float qx = std::sin(80 / radius) * radius, qy = std::cos(80 / radius) * radius - radius;
  float half = last.scale.y * 24 / 2;
  // Angles are measured from the y axis here, so sin goes with x and cos with y. Half a length
  // from the centre along the angle is the far end.
  float ex = last.pos.x + std::sin(last.angle) * half, ey = last.pos.y + std::cos(last.angle) * half;
  EXPECT_NEAR(ex, qx, 1e-3);
  EXPECT_NEAR(ey, qy, 1e-3);
}

// A floor in row 10 (y 400-440) and a wall in column 3 (x 120-160).
void BuildFixtureMap() {
  MapFileRecord room = maptest::EmptyRoom(50, 16);
  for (int c = 0; c < 50; ++c) maptest::CellAt(room, c, 10) = {0, 1, 1, 0};
  for (int r = 0; r < 10; ++r) maptest::CellAt(room, 3, r) = {0, 1, 1, 0};
  ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
}

TEST_F(Bursts, BlockChipLivesSixtyFourUpdatesAndBouncesOnTheFloor) {
  BuildFixtureMap();
  BLOCKCHIP_OBJ* chip = SpawnObject<BLOCKCHIP_OBJ>(400.0f, 380.0f);
  ASSERT_TRUE(chip->alive);
  EXPECT_EQ(nobra::SpritePool[chip->mainSprite].defIndex, 323);
  EXPECT_EQ(nobra::SpritePool[chip->mainSprite].fadeFrames, 64);
  chip->speedX = 0;
  chip->speedY = 5;
  // The chip is gone after its last update, so the slot number is saved now and the table is asked
  // instead of the object.
  int32_t slot = chip->tableSlot;
  UpdateWorld();  // y 386: the box stays above the floor
  chip->y = 395;
  chip->speedY = 5;
  UpdateWorld();  // 395 + 6 = 401: pushed back above the floor
  // 396 keeps the box 4 pixels above the floor's top at 400. The falling speed of 6 comes back as
  // -4, so the bounce loses some of it.
  EXPECT_EQ(chip->y, 396);
  EXPECT_FLOAT_EQ(chip->speedY, -4);
  for (int n = 2; n < 63; ++n) UpdateWorld();
  EXPECT_EQ(OBJ_TABLE[slot], chip) << "63 updates";
  UpdateWorld();
  EXPECT_EQ(OBJ_TABLE[slot], nullptr) << "gone at the 64th";
}

TEST_F(Bursts, BlockChipReversesOffAWall) {
  BuildFixtureMap();
  BLOCKCHIP_OBJ* chip = SpawnObject<BLOCKCHIP_OBJ>(110.0f, 200.0f);
  chip->speedX = 8;
  chip->speedY = -1;
  UpdateWorld();
  // Moving from 110 to 118 would put the box into the wall at 120, so the chip is set back to 116.
  // Unlike on the floor, the speed is turned round in full.
  EXPECT_EQ(chip->speedX, -8);
  EXPECT_EQ(chip->x, 116) << "against the wall's left side";
}

TEST_F(Bursts, ColouredChipDiesAtLandingPlusThirtyOneOrAfter132) {
  BuildFixtureMap();
  BLOCKCHIP2_OBJ* never = SpawnObject<BLOCKCHIP2_OBJ>(1000.0f, -5000.0f, 0x80ff4000u);
  const nobra::Sprite& s = nobra::SpritePool[never->mainSprite];
  EXPECT_EQ(s.defIndex, 361);
  // The colour argument holds alpha, red, green and blue from the top byte down: 0x80ff4000 has
  // alpha 0x80 = 128 and green 0x40 = 64.
  EXPECT_FLOAT_EQ(s.color.r, 1);
  EXPECT_FLOAT_EQ(s.color.g, 64 / 255.0f);
  EXPECT_FLOAT_EQ(s.color.a, 128 / 255.0f);
  EXPECT_EQ(s.fadeFrames, 0);
  int32_t neverSlot = never->tableSlot;
  BLOCKCHIP2_OBJ* lands = SpawnObject<BLOCKCHIP2_OBJ>(1000.0f, 390.0f, 0xffffffffu);
  lands->speedX = 0;
  lands->speedY = 0;
  int32_t landsSlot = lands->tableSlot;

  int landedAt = 0, landsDied = 0, neverDied = 0;
  for (int frame = 1; frame <= 140; ++frame) {
    UpdateWorld();
    // The slot is compared before state is read: once the chip has left the table its pointer must
    // not be followed.
    if (!landedAt && OBJ_TABLE[landsSlot] == lands && lands->state == 2) landedAt = frame;
    if (!landsDied && OBJ_TABLE[landsSlot] != lands) landsDied = frame;
    if (!neverDied && !OBJ_TABLE[neverSlot]) neverDied = frame;
  }
  EXPECT_EQ(neverDied, 132);
  ASSERT_GT(landedAt, 0);
  EXPECT_EQ(landsDied, landedAt + 31);
}

TEST_F(Bursts, BombLaysSixteenSparksAndTwoBombsSoundOnce) {
  SpawnObject<BOMBL_OBJ>(500.0f, 200.0f);
  SpawnObject<BOMBL_OBJ>(900.0f, 200.0f);
  UpdateWorld();
  EXPECT_EQ(sounds.starts(43), 1);
  EXPECT_EQ(UsedEffects(), 2);
  // The bits hold the sound to one start however many bombs ask for it. Clearing them allows one
  // more, which makes 2 over the 16 updates.
  soundOnceBits = 0;
  for (int n = 1; n < 16; ++n) UpdateWorld();
  EXPECT_EQ(UsedEffects(), 32);
  EXPECT_EQ(Objects(), 0) << "both end after 16 frames";
  EXPECT_EQ(sounds.starts(43), 2);
}

TEST_F(Bursts, DebrisWithoutASpriteEndsAtOnce) {
  // With every allocatable sprite taken, the spawn still returns an object, but one with alive 0,
  // which the next update removes.
  for (int32_t i = nobra::kSpriteAllocFirst; i < nobra::kSpriteAllocEnd; ++i) nobra::SpritePool[i].active = 1;
  EXPECT_FALSE(SpawnObject<BLOCKCHIP_OBJ>(0.0f, 0.0f)->alive);
  EXPECT_FALSE(SpawnObject<BOMBL_OBJ>(0.0f, 0.0f)->alive);
  UpdateWorld();
  EXPECT_EQ(Objects(), 0);
  EXPECT_FALSE(nobra::SpritePool[0].active);
}

}  // namespace
}  // namespace worldtest
