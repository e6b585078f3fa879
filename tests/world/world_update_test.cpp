/*
 * Checks one frame of the world: objects are updated, wrapped round the ring or deleted, and
 * effects count down or end with their sprites. The tests set up slots and hints, call UpdateWorld
 * once per frame and read the tables and probeLog afterwards. Sprites age separately in
 * UpdateSprites, so the order of the two calls decides which side sees an ending first. The
 * remaining tests cover clearing the world, the contact pass and the session reset.
 */
#include <cmath>
#include <limits>

#include "core/world/screen_fade.h"
#include "core/world/world_services.h"
#include "tests/world/world_fixture.h"

namespace worldtest {
namespace {

TEST(WrapIntoRing, FoldsOntoTheRingAndNeverHangs) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float x, want;
  };
  // The range is half open: -10 becomes -10 + 2000 = 1990, 4100 becomes 4100 - 2 * 2000 = 100, and
  // 2000 itself becomes 0. Values that are not finite have no place on the ring and give 0.
  for (Case c : {Case{-10, 1990}, Case{4100, 100}, Case{2000, 0}, Case{0, 0}, Case{1999.5f, 1999.5f}, Case{-4000, 0},
                 Case{std::nanf(""), 0}, Case{inf, 0}, Case{-inf, 0}}) {
    EXPECT_EQ(WrapIntoRing(c.x, 2000), c.want) << c.x;
  }
  // Floats of this size lie much further apart than 2000, so taking off one ring at a time would
  // leave the value unchanged and loop forever. Only the range is checked, since the remainder has
  // no useful exact value.
  float far = WrapIntoRing(3.0e30f, 2000);
  EXPECT_GE(far, 0);
  EXPECT_LT(far, 2000);
  EXPECT_EQ(WrapIntoRing(-10, 0), -10) << "no ring, no wrap";
}

TEST_F(World, OffMapIsTwoRowsBeyondTheRowsOrNotANumber) {
  // The fixture's room has 16 rows: 640 pixels.
  struct Case {
    float y;
    bool outside;
  };
  // Two rows of 40 pixels make a margin of 80, so the limits are -80 and 640 + 80 = 720. Both
  // limits still count as inside.
  for (Case c : {Case{-80, false}, Case{-80.5f, true}, Case{720, false}, Case{720.5f, true}, Case{300, false},
                 Case{std::nanf(""), true}, Case{-std::numeric_limits<float>::infinity(), true}}) {
    EXPECT_EQ(OutsideMapRows(c.y), c.outside) << c.y;
  }
}

TEST_F(World, UpdateWrapsSurvivorsAndDeletesTheEndedUnwrapped) {
  Probe* left = SpawnObject<Probe>();
  left->x = -10;
  Probe* right = SpawnObject<Probe>();
  right->x = 4100;
  Probe* ending = SpawnObject<Probe>();
  ending->x = -10;
  ending->endInUpdate = true;
  Probe* dead = SpawnObject<Probe>();
  dead->alive = 0;

  UpdateWorld();
  EXPECT_EQ(left->x, 1990);
  EXPECT_EQ(right->x, 100);
  EXPECT_EQ(OBJ_TABLE[2], nullptr) << "ended in its own update, deleted in the same pass";
  EXPECT_EQ(OBJ_TABLE[3], nullptr);
  // The two survivors and the one that ends itself are updated, which makes three.
  EXPECT_EQ(probeLog.updates, 3) << "a dead object is not updated";
  // Deletion follows slot order, so the first entry belongs to slot 2 and the second to the object
  // that was dead from the start.
  ASSERT_EQ(probeLog.xAtDeath.size(), 2u);
  EXPECT_EQ(probeLog.xAtDeath[0], -10) << "x is not wrapped before deletion";
}

// Spawns one probe into the next free slot in its first update.
class Spawner : public Probe {
 public:
  void Update() override {
    Probe::Update();
    // Probe::Update has already raised the counter, so 1 means the first update and later passes
    // spawn nothing more.
    if (updates == 1) spawned = SpawnObject<Probe>();
  }
  Probe* spawned = nullptr;
};

TEST_F(World, ObjectsSpawnedLaterInTheTableUpdateInTheSamePass) {
  objectSlotHint = 5;
  Spawner* early = SpawnObject<Spawner>();
  objectSlotHint = 10;
  Spawner* late = SpawnObject<Spawner>();
  // The spawner in slot 5 fills slot 6, which the pass has yet to reach, and moves the hint to 7.
  // The spawner in slot 10 then fills slot 7, which the pass has already gone by.
  objectSlotHint = 6;
  UpdateWorld();
  ASSERT_NE(early->spawned, nullptr);
  ASSERT_NE(late->spawned, nullptr);
  EXPECT_EQ(early->spawned->tableSlot, 6);
  EXPECT_EQ(early->spawned->updates, 1) << "a later slot: updated in the same pass";
  EXPECT_EQ(late->spawned->tableSlot, 7);
  EXPECT_EQ(late->spawned->updates, 0) << "an earlier slot: from the next frame on";
  UpdateWorld();
  EXPECT_EQ(late->spawned->updates, 1);
}

TEST_F(World, EffectsRunOutOrEndWithTheirSprite) {
  int32_t timed = 0, lasting = 0, ended = 0;
  ASSERT_NE(SpawnEffect(3, &timed), nullptr);
  nobra::InitSpriteAt(timed, 1, 0, 1);
  ASSERT_NE(SpawnEffect(0, &lasting), nullptr);
  nobra::InitSpriteAt(lasting, 1, 0, 1);
  ASSERT_NE(SpawnEffect(100, &ended), nullptr);
  nobra::InitSpriteAt(ended, 1, 0, 1);
  // The effect has 100 frames to run, so its slot can only be freed early because the sprite
  // ended.
  nobra::SpritePool[ended].lifetime = 1;
  EXPECT_EQ(effectSlotHint, 3u);

  nobra::UpdateSprites();  // the sprite's own lifetime ends first
  UpdateWorld();
  EXPECT_FALSE(EFFECT_SLOT[2].used) << "freed in the next update";
  // This is the second of three frames for the timed effect, which is why slot 0 is still in use
  // afterwards.
  UpdateWorld();
  EXPECT_TRUE(EFFECT_SLOT[0].used);
  UpdateWorld();
  EXPECT_FALSE(EFFECT_SLOT[0].used) << "three frames";
  EXPECT_FALSE(nobra::SpritePool[timed].active) << "freeing the slot frees its sprite";
  for (int i = 0; i < 1000; ++i) UpdateWorld();
  EXPECT_TRUE(EFFECT_SLOT[1].used) << "0 frames lasts";
  nobra::FreeSprite(lasting);
  UpdateWorld();
  EXPECT_FALSE(EFFECT_SLOT[1].used);
}

TEST_F(World, AnEffectNeverFreesASpriteThatWentToANewOwner) {
  int32_t index = 0;
  ASSERT_NE(SpawnEffect(5, &index), nullptr);
  nobra::InitSpriteAt(index, 1, 0, 1);
  nobra::SpritePool[index].lifetime = 2;
  UpdateWorld();
  nobra::UpdateSprites();
  nobra::UpdateSprites();  // the sprite ends by its own lifetime...
  ASSERT_FALSE(nobra::SpritePool[index].active);
  // The sprite is active again under the same index, so the active flag alone cannot tell the
  // effect that its own sprite is gone.
  nobra::InitSpriteAt(index, 1, 0, 1);  // ...and someone else starts it before the world looks
  // Ten frames outlast the effect's five, so running out of time must not free the sprite either.
  for (int i = 0; i < 10; ++i) UpdateWorld();
  EXPECT_FALSE(EFFECT_SLOT[0].used);
  EXPECT_TRUE(nobra::SpritePool[index].active) << "the new owner's sprite lives on";
  ClearWorld();
  EXPECT_TRUE(nobra::SpritePool[index].active);
}

TEST_F(World, SpawnEffectWithFullTableOrPool) {
  for (EffectSlot& s : EFFECT_SLOT) s.used = 1;
  // A hint away from 0 shows the difference between the two failures: a full table resets it, a
  // full pool does not.
  effectSlotHint = 17;
  int32_t sprite = 5;
  EXPECT_EQ(SpawnEffect(8, &sprite), nullptr);
  EXPECT_EQ(sprite, 0);
  EXPECT_EQ(effectSlotHint, 0u);
  // Empties the table again so that the pool is the only thing that can fail in the second half.
  for (EffectSlot& s : EFFECT_SLOT) s.used = 0;

  for (int32_t i = nobra::kSpriteAllocFirst; i < nobra::kSpriteAllocEnd; ++i) nobra::SpritePool[i].active = 1;
  effectSlotHint = 17;
  EXPECT_EQ(SpawnEffect(8, &sprite), nullptr);
  EXPECT_EQ(sprite, 0);
  EXPECT_EQ(effectSlotHint, 17u) << "a full pool leaves the hint alone";
  EXPECT_EQ(UsedEffects(), 0);
}

TEST_F(World, ClearWorldDeletesEveryObjectOnceAndFreesEveryEffect) {
  // The first and third objects are dead but still in the table, since no update has run.
  // ClearWorld has to delete them along with the living one, giving three destructor calls.
  SpawnObject<Probe>()->alive = 0;
  SpawnObject<Probe>();
  SpawnObject<Probe>()->alive = 0;
  int32_t a = 0, b = 0;
  SpawnEffect(0, &a);
  nobra::InitSpriteAt(a, 1, 0, 1);
  SpawnEffect(50, &b);
  nobra::InitSpriteAt(b, 1, 0, 1);

  ClearWorld();
  EXPECT_EQ(probeLog.destroyed, 3);
  EXPECT_EQ(Objects(), 0);
  EXPECT_EQ(UsedEffects(), 0);
  EXPECT_FALSE(nobra::SpritePool[a].active);
  EXPECT_FALSE(nobra::SpritePool[b].active);

  int32_t reused = nobra::AllocSprite();
  nobra::InitSpriteAt(reused, 1, 0, 1);
  ClearWorld();
  EXPECT_EQ(probeLog.destroyed, 3) << "nothing deleted twice";
  EXPECT_TRUE(nobra::GetSprite(reused)->active) << "a cleared slot's old sprite is not freed again";
}

TEST_F(World, DestructorFreesTheObjectsSprites) {
  Probe* p = SpawnObject<Probe>(2);
  p->mainSprite = static_cast<uint32_t>(MakeHitSprite(0, 0, 0));
  p->hitSprites[0] = static_cast<uint32_t>(MakeHitSprite(0, 0, 0));
  p->hitSprites[1] = 99999;  // outside the pool: left alone
  // The indices are copied out because UpdateWorld deletes p, after which its fields may not be
  // read.
  int32_t main = static_cast<int32_t>(p->mainSprite), hit = static_cast<int32_t>(p->hitSprites[0]);
  p->alive = 0;
  UpdateWorld();
  EXPECT_FALSE(nobra::SpritePool[main].active);
  EXPECT_FALSE(nobra::SpritePool[hit].active);
}

TEST_F(World, ContactPassRunsOnlyAliveObjectsWithAnActiveSprite) {
  // Overriding TestContacts counts the calls the pass makes, with no real contact needed.
  class Counter : public Probe {
   public:
    void TestContacts() override { ++tests; }
    int tests = 0;
  };
  Counter* shown = SpawnObject<Counter>();
  shown->mainSprite = static_cast<uint32_t>(MakeHitSprite(0, 0, 0));
  // Alive but without a sprite, while the next object has an active sprite but is dead. Each fails
  // just one of the two conditions, so neither check can stand in for the other.
  Counter* hidden = SpawnObject<Counter>();
  Counter* dead = SpawnObject<Counter>();
  dead->mainSprite = static_cast<uint32_t>(MakeHitSprite(0, 0, 0));
  dead->alive = 0;
  RunContactPass();
  EXPECT_EQ(shown->tests, 1);
  EXPECT_EQ(hidden->tests, 0);
  EXPECT_EQ(dead->tests, 0);
}

TEST_F(World, ResetSessionStateClearsTheGameGlobalsOnly) {
  // Every value starts different from its reset value, or from 0 where it should survive, so that
  // both clearing and keeping show up.
  SCREEN_QUAKE = {3, -1};
  SCREEN_FADE = {10, 15, 1, 2, 3};
  CAMERA_TARGET = {5, 6, -1};
  worldFrozen = endingRequest = captureTarget = escapeSequenceStep = currentStageMusic = 1;
  darknessOn = 1;
  escapeCountdown = 100;
  errorFlag = 1;
  darknessColor = 0x80000000;
  ResetSessionState();
  EXPECT_EQ(SCREEN_QUAKE.frames, 0);
  EXPECT_EQ(SCREEN_QUAKE.amplitude, 3) << "the amplitude stays";
  EXPECT_EQ(SCREEN_FADE.fadeLeft, 0);
  EXPECT_EQ(SCREEN_FADE.fadeTotal, 0);
  EXPECT_EQ(SCREEN_FADE.fadeTo, 2u);
  EXPECT_EQ(CAMERA_TARGET.panFrames, 0);
  EXPECT_EQ(CAMERA_TARGET.targetX, 5);
  EXPECT_EQ(worldFrozen + endingRequest + captureTarget + escapeSequenceStep + currentStageMusic, 0);
  EXPECT_EQ(darknessOn, 0);
  EXPECT_EQ(escapeCountdown, 0);
  EXPECT_EQ(errorFlag, 1);
  EXPECT_EQ(darknessColor, 0x80000000u);
  // The reset leaves this global set, so it is put back by hand to keep it out of later tests.
  errorFlag = 0;
}

}  // namespace
}  // namespace worldtest
