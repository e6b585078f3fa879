// The enemy frame: damage by class family and attack kind, the reactions,
// the gated tests, the hit flash and the frozen copy.
#include <gtest/gtest.h>

#include <cmath>

#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/hit_timers.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/eye.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"

namespace enemytest {
namespace {

using Reaction = void (*)(OBJ_STATUS&, OBJ_STATUS*, uint32_t, uint32_t);

// A body with the frame's timers whose OnContact is the reaction under test.
class Struck : public WithHitTimers<OBJ_STATUS> {
 public:
  // Without hit sprites a body can only be struck by calling OnContact directly; the gated tests
  // ask for one sprite, since they search for real overlaps.
  explicit Struck(Reaction r, uint32_t hitSprites = 0) : WithHitTimers<OBJ_STATUS>(hitSprites), reaction(r) {}
  void OnContact(OBJ_STATUS* other, uint32_t own, uint32_t theirs) override { reaction(*this, other, own, theirs); }
  Reaction reaction;
};

// Fits the frozen copy's reaction to the Reaction signature: the body's own sprite is dropped and
// the eye's damage rule filled in.
void TakeFrozenEyeHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t, uint32_t theirs) {
  TakeFrozenCopyHit(self, other, theirs, DamageRule::kEye);
}

// A kind's factor sits at index kind - 1. Under the eye's rule the knife, kind 4, reads index 3
// and counts three times; the plain rule gives 1 for each of the ten kinds.
TEST(DamageRule, TimesByKind) {
  // Kinds 1-10: slash, stamp, seal breaker, knife, cross, plasma beam, sun
  // blast, force field, cross companion, plasma burst.
  const int32_t eye[] = {1, 1, 2, 3, 1, 1, 1, 1, 1, 1};
  const int32_t lotus[] = {1, 1, 2, 1, 1, 2, 1, 1, 1, 2};
  const int32_t crossBreaker[] = {1, 1, 2, 1, 2, 1, 1, 1, 1, 1};
  for (int32_t kind = 1; kind <= 10; ++kind) {
    EXPECT_EQ(DamageTimes(DamageRule::kEye, kind), eye[kind - 1]) << kind;
    EXPECT_EQ(DamageTimes(DamageRule::kLotus, kind), lotus[kind - 1]) << kind;
    EXPECT_EQ(DamageTimes(DamageRule::kCrossBreaker, kind), crossBreaker[kind - 1]) << kind;
    EXPECT_EQ(DamageTimes(DamageRule::kPlain, kind), 1) << kind;
  }
}

enum class Toucher { kBody, kAttack, kBlocker };

// One row of the table below: who touches, with what kind and power, the target's timers before
// the contact and its fields after it. Life before is 300 in each row.
struct ReactionCase {
  const char* name;
  Reaction reaction;
  Toucher by;
  // For a body these stay 0 and go unused, since no attack is spawned.
  int32_t kind, power;
  int32_t cooldown, counter;  // before
  int32_t life, state, flash, cooldownAfter, counterAfter;
};

// Each reaction against the player's body (power 0), a player attack (re-hit
// 10) and a shot blocker, on a target of 300 HP.
TEST_F(EnemyTest, ReactionsByToucherAndKind) {
  // Life after is 300 less power times factor: the eye's knife gives 300 - 3 * 50 = 150, its
  // breaker 300 - 2 * 40 = 220. A running cooldown of 3 blocks the hit and keeps its value. The
  // player's body makes an eye flash but starts no cooldown. A shot goes to state 0x10 on each of
  // the three touchers, without flash or cooldown, and loses life only to the attack. A bomb's
  // count of 12 drops to 0, while one already at -3 is left alone.
  const ReactionCase cases[] = {
      {"eye: body flashes", TakeEyeHit, Toucher::kBody, 0, 0, 0, 0, 300, 2, 30, 0, 0},
      {"eye: slash", TakeEyeHit, Toucher::kAttack, kAttackSlash, 100, 0, 0, 200, 2, 30, 10, 0},
      {"eye: knife thrice", TakeEyeHit, Toucher::kAttack, kAttackKnife, 50, 0, 0, 150, 2, 30, 10, 0},
      {"eye: breaker twice", TakeEyeHit, Toucher::kAttack, kAttackSealBreaker, 40, 0, 0, 220, 2, 30, 10, 0},
      {"eye: in cooldown", TakeEyeHit, Toucher::kAttack, kAttackSlash, 100, 3, 0, 300, 0, 0, 3, 0},
      {"eye: blocker", TakeEyeHit, Toucher::kBlocker, 0, 30, 0, 0, 300, 0, 0, 0, 0},
      {"lotus: plasma twice", TakeLotusHit, Toucher::kAttack, kAttackPlasmaBeam, 40, 0, 0, 220, 0, 30, 10, 0},
      {"lotus: burst twice", TakeLotusHit, Toucher::kAttack, kAttackPlasmaBurst, 40, 0, 0, 220, 0, 30, 10, 0},
      {"lotus: knife once", TakeLotusHit, Toucher::kAttack, kAttackKnife, 50, 0, 0, 250, 0, 30, 10, 0},
      {"lotus: body", TakeLotusHit, Toucher::kBody, 0, 0, 0, 0, 300, 0, 30, 0, 0},
      {"snow: body rolls back", TakeSnowballHit, Toucher::kBody, 0, 0, 0, 7, 300, 0, 0, 0, -15},
      {"snow: slash breaks", TakeSnowballHit, Toucher::kAttack, kAttackSlash, 100, 0, 0, 200, 255, 30, 10, 0},
      {"snow: knife once", TakeSnowballHit, Toucher::kAttack, kAttackKnife, 50, 0, 0, 250, 255, 30, 10, 0},
      {"snow: stamp", TakeSnowballHit, Toucher::kAttack, kAttackStamp, 50, 0, 0, 250, 0, 30, 10, 0},
      {"snow: force field", TakeSnowballHit, Toucher::kAttack, kAttackForceField, 50, 0, 0, 250, 0, 30, 10, 0},
      {"shot: body", TakeShotHit, Toucher::kBody, 0, 0, 0, 0, 300, 0x10, 0, 0, 0},
      {"shot: attack", TakeShotHit, Toucher::kAttack, kAttackSlash, 100, 0, 0, 200, 0x10, 0, 0, 0},
      {"shot: blocker", TakeShotHit, Toucher::kBlocker, 0, 30, 0, 0, 300, 0x10, 0, 0, 0},
      {"deflect: attack", DeflectAttack, Toucher::kAttack, kAttackKnife, 50, 0, 0, 300, 0, 30, 10, 0},
      {"deflect: body", DeflectAttack, Toucher::kBody, 0, 0, 0, 0, 300, 0, 0, 0, 0},
      {"bomb: fuse cut", DetonateOnContact, Toucher::kBlocker, 0, 0, 0, 12, 300, 0, 0, 0, 0},
      {"bomb: spent fuse", DetonateOnContact, Toucher::kAttack, kAttackSlash, 100, 0, -3, 300, 0, 0, 0, -3},
      {"frozen: stamp", TakeFrozenEyeHit, Toucher::kAttack, kAttackStamp, 50, 0, 0, 300, 0, 0, 0, 0},
      {"frozen: knife", TakeFrozenEyeHit, Toucher::kAttack, kAttackKnife, 50, 0, 0, 150, 2, 30, 10, 0},
      {"frozen: body", TakeFrozenEyeHit, Toucher::kBody, 0, 0, 0, 0, 300, 0, 0, 0, 0},
  };
  for (const ReactionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Struck* self = SpawnObject<Struck>(c.reaction);
    self->life = 300;
    self->hitCooldown = c.cooldown;
    self->counter = c.counter;
    // The player's body is the default toucher; an attack or a blocker replaces both the object
    // and the sprite below.
    OBJ_STATUS* other = PlayerObject;
    uint32_t theirs = kPlayerBody;
    if (c.by != Toucher::kBody) {
      TestAttack* attack = SpawnObject<TestAttack>(c.kind, c.power, 10, 100.0f, 100.0f);
      // A blocker is the same attack object with another collision word on its sprite. Its power
      // of 30 in the eye and shot rows shows that this power is not taken off.
      if (c.by == Toucher::kBlocker) nobra::SpritePool[attack->mainSprite].collisionWord = kCatShotBlock;
      other = attack;
      theirs = attack->mainSprite;
    }
    // Called directly and without a Step, so no timer has counted down and the checks see the
    // values just as the reaction left them.
    self->OnContact(other, 0, theirs);
    EXPECT_EQ(self->life, c.life);
    EXPECT_EQ(self->state, c.state);
    EXPECT_EQ(self->flashFrames, c.flash);
    EXPECT_EQ(self->hitCooldown, c.cooldownAfter);
    EXPECT_EQ(self->counter, c.counterAfter);
    ClearWorld();
  }
}

// No Step lies between the two contacts, so both fall into one frame and the once-a-frame bit set
// by the first silences the second. The flash of 30 on the second body shows that it still
// deflected in full.
TEST_F(EnemyTest, ADeflectSoundsOnceAFrame) {
  Struck* a = SpawnObject<Struck>(DeflectAttack);
  Struck* b = SpawnObject<Struck>(DeflectAttack);
  TestAttack* knife = SpawnObject<TestAttack>(kAttackKnife, 50, 10, 100.0f, 100.0f);
  a->OnContact(knife, 0, knife->mainSprite);
  b->OnContact(knife, 0, knife->mainSprite);
  EXPECT_EQ(sounds.starts(kSeDeflect), 1);
  EXPECT_EQ(b->flashFrames, 30);
}

// A gate shows through life: the attack of power 5 overlaps the body, so 295 means contacts were
// tested and 300 that they were skipped. Shots stop testing once they burst, bombs when their
// count has gone from -9 to -10.
TEST_F(EnemyTest, GatedTests) {
  struct Case {
    const char* name;
    void (*test)(OBJ_STATUS&);
    int32_t state, counter;
    bool tests;
  };
  const Case cases[] = {
      {"shot flying", TestShotContacts, 0, 0, true},   {"shot bursting", TestShotContacts, 0x11, 0, false},
      {"bomb at -9", TestBombContacts, 0, -9, true},   {"bomb at -10", TestBombContacts, 0, -10, false},
      {"bomb burning", TestBombContacts, 0, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bomb rows use the shot's reaction too, because it takes the damage off, where the bomb's
    // own leaves life alone.
    Struck* self = SpawnObject<Struck>(TakeShotHit, 1);
    self->life = 300;
    self->state = c.state;
    self->counter = c.counter;
    // Both circles are centred on (300, 300), with radii 10 and 20, so only the gate decides
    // whether they touch.
    self->mainSprite = self->hitSprites[0] = MakeHitSprite(300, 300, kWordEnemyShot, 10);
    SpawnObject<TestAttack>(kAttackSlash, 5, 10, 300.0f, 300.0f);
    c.test(*self);
    EXPECT_EQ(self->life, c.tests ? 295 : 300);
    ClearWorld();
  }
}

// The wreck's burst and the afterimage, which the eye does not use.
TEST_F(EnemyTest, WreckBurstAndAfterimage) {
  Struck* wreck = SpawnObject<Struck>(TakeEyeHit);
  wreck->y = 300;
  wreck->mainSprite = MakeHitSprite(300, 300, kWordEnemy, 20);
  nobra::Sprite& body = nobra::SpritePool[wreck->mainSprite];
  // Speed and opacity get values of their own here, so that the afterimage's speed of 0 and alpha
  // of 0.3 cannot be mere copies.
  body.speed = 3;
  body.color.a = 1;

  SpawnWreckBurst(*wreck);
  EXPECT_EQ(UsedEffects(), 11) << "ten pieces of debris and a ring";
  EXPECT_EQ(sounds.starts(kSeWreckBurst), 1);
  // Debris may lie up to 40 world units from the wreck; the factor turns that into screen units at
  // this height, and 0.01 allows for rounding.
  const float s = RingScaleAt(300);
  for (const EffectSlot& slot : EFFECT_SLOT) {
    if (!slot.used) continue;
    const nobra::Sprite& piece = nobra::SpritePool[slot.sprite];
    EXPECT_LE(std::hypot(piece.pos.x - body.pos.x, piece.pos.y - body.pos.y), 40 * s + 0.01f);
  }

  const int32_t copy = SpawnAfterimage(wreck->mainSprite, 10);
  // Index 0 means that no sprite was made, and the checks below would then read the wrong one.
  ASSERT_NE(copy, 0);
  const nobra::Sprite& a = nobra::SpritePool[copy];
  EXPECT_EQ(a.defIndex, body.defIndex);
  EXPECT_EQ(a.pos.x, body.pos.x);
  EXPECT_EQ(a.collisionWord, 0u) << "a picture only";
  EXPECT_EQ(a.speed, 0);
  EXPECT_FLOAT_EQ(a.color.a, 0.3f);
  EXPECT_EQ(a.targetColor.a, 0);
  // With the target alpha of 0 this makes the picture fade out over the ten frames passed in.
  EXPECT_EQ(a.fadeFrames, 10);
}

// Among the counts tried, the coloured ones leave 2 or 3 when their size is divided by 4 (30, 27,
// 26) and the white ones 0 or 1 (28, 29). The sign only picks the colour: -30 is blue where 30 is
// red, and -28 is white like 28.
TEST(TintHitFlash, AlternatesEveryTwoFramesAndTurnsBlueWhenNegative) {
  // This test runs without the fixture, so it needs its own platform and a fresh sprite pool.
  test::HeadlessPlatform env;
  nobra::ResetSpritePool();
  const int32_t sprite = nobra::AllocSprite();
  nobra::InitSpriteAt(sprite, 0, 0, 1);
  struct Case {
    int32_t countdown;
    nobra::ColorRGBA color;
  };
  const nobra::ColorRGBA red{1, 0, 0, 1}, white{1, 1, 1, 1}, blue{0, 0, 1, 1};
  for (const Case& c : {Case{30, red}, Case{29, white}, Case{28, white}, Case{27, red}, Case{26, red}, Case{-30, blue},
                        Case{-28, white}}) {
    // Starts a fade anew for each case, so that the 0 checked below proves the tint cancels it; a
    // fade left running would go on changing the colour.
    nobra::SpritePool[sprite].fadeFrames = 5;
    TintHitFlash(static_cast<uint32_t>(sprite), c.countdown);
    const nobra::Sprite& s = nobra::SpritePool[sprite];
    EXPECT_EQ(s.fadeFrames, 0);
    EXPECT_EQ(s.color.r, c.color.r) << c.countdown;
    EXPECT_EQ(s.color.g, c.color.g) << c.countdown;
    EXPECT_EQ(s.color.b, c.color.b) << c.countdown;
  }
}

}  // namespace
}  // namespace enemytest
