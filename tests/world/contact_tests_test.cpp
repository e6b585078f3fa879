/*
 * Checks which touches the contact tests deliver, to whom and in what order, using Probe objects
 * that record the contacts they receive. The player is a member of the fixture reached through
 * PlayerObject, while the other probes are mostly spawned into the object table. Nearly all of
 * them stand at the origin, so it is the category words, cooldown, counter and state that decide
 * whether a touch arrives. The later tests call the reactions directly, and the last needs no
 * world.
 */
#include <cmath>

#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "platform/crt_random.h"
#include "tests/world/world_fixture.h"

namespace worldtest {
namespace {

// Enemy shots that touch each other's bodies: 0x8 reacting to 0x4 and the
// reverse, all at the same point.
constexpr uint32_t kShotWord = 0x40008;
// The low 16 bits are the sprite's own category and the high 16 the categories it reacts to:
// 0x80004 is 0x4 reacting to 0x8.
constexpr uint32_t kBodyWord = 0x80004;

class Contacts : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    player.mainSprite = kPlayerPictureSprite;
    nobra::CurrentPos = {0, 0, 0};
    nobra::InitSpriteAt(kPlayerPictureSprite, kDefHit, 0, 1);
    nobra::SpritePool[kPlayerPictureSprite].scale = {1, 2};
    MakePlayerBody(kWordPlayerBody);
    PlayerObject = &player;
  }
  // The player dies with the fixture, so the global pointer to it is cleared first, before the
  // base class takes the world down.
  void TearDown() override {
    PlayerObject = nullptr;
    World::TearDown();
  }
  // Starts the same sprite anew with another word, so a test can change the player's body in
  // mid-course. The transform is computed by hand because no update runs before the contact test.
  void MakePlayerBody(uint32_t word) {
    nobra::CurrentPos = {0, 0, 0};
    nobra::InitSpriteAt(kPlayerHitSprite, kDefHit, word, 1);
    nobra::ComputeSpriteTransform(nobra::SpritePool[kPlayerHitSprite], true);
  }
  Probe* Spawn(uint32_t word, float x = 0) {
    Probe* p = SpawnObject<Probe>(1);
    p->hitSprites[0] = static_cast<uint32_t>(MakeHitSprite(x, 0, word));
    p->mainSprite = p->hitSprites[0];
    return p;
  }

  Probe player;
};

TEST_F(Contacts, BothSidesOfATouchAreDelivered) {
  Probe* shot = Spawn(kShotWord | 0x10000);  // also reacts to the player
  Probe* body = Spawn(kBodyWord);
  Probe* far = Spawn(kBodyWord, 500);
  TestContactsAlways(*shot);

  ASSERT_EQ(shot->contacts.size(), 2u);
  EXPECT_EQ(shot->contacts[0].other, &player) << "the player first";
  EXPECT_EQ(shot->contacts[0].theirs, static_cast<uint32_t>(kPlayerHitSprite));
  ASSERT_EQ(player.contacts.size(), 1u);
  EXPECT_EQ(player.contacts[0].other, shot);
  EXPECT_EQ(player.contacts[0].own, static_cast<uint32_t>(kPlayerHitSprite));
  EXPECT_EQ(shot->contacts[1].other, body);
  ASSERT_EQ(body->contacts.size(), 1u);
  EXPECT_EQ(body->contacts[0].other, shot);
  EXPECT_EQ(body->contacts[0].own, body->hitSprites[0]);
  EXPECT_EQ(body->contacts[0].theirs, shot->hitSprites[0]);
  EXPECT_TRUE(far->contacts.empty());
}

// An object finds itself in the table like any other, so it is told once as the tester and once as
// the one touched. The second half looks only at the dead probe, though the first one is still in
// place.
TEST_F(Contacts, SelfContactIsDeliveredTwiceAndDeadObjectsStillReceive) {
  Probe* both = Spawn(0x40004);  // reacts to its own category
  TestContactsAlways(*both);
  ASSERT_EQ(both->contacts.size(), 2u);
  EXPECT_EQ(both->contacts[0].other, both);
  EXPECT_EQ(both->contacts[1].other, both);

  Probe* shot = Spawn(kShotWord);
  Probe* dead = Spawn(kBodyWord);
  dead->alive = 0;
  TestContactsAlways(*shot);
  EXPECT_EQ(dead->contacts.size(), 1u);
}

TEST_F(Contacts, PlayerBodyWordDecidesWhatTouchesHim) {
  struct Case {
    uint32_t body, shot;
    bool touches;
  };
  // The shots differ in category bits alone. A dashing body ignores 0x8 but is touched once 0x20
  // is added (0x28), a blinking one ignores 0x28 but not 0x228, and a shocked one ignores even
  // that.
  for (Case c : {Case{kWordPlayerBody, kWordEnemyShot, true}, Case{kWordPlayerDashing, 0x10008, false},
                 Case{kWordPlayerDashing, 0x10028, true}, Case{kWordPlayerBlinking, 0x10028, false},
                 Case{kWordPlayerBlinking, 0x10228, true}, Case{kWordPlayerShocked, 0x10228, false}}) {
    MakePlayerBody(c.body);
    player.contacts.clear();
    Probe* shot = Spawn(c.shot);
    TestContactsAlways(*shot);
    EXPECT_EQ(player.contacts.size(), c.touches ? 1u : 0u) << std::hex << c.body << " " << c.shot;
    shot->alive = 0;
    UpdateWorld();
  }
}

TEST_F(Contacts, GuardedVariants) {
  using Test = void (*)(OBJ_STATUS&);
  struct Case {
    const char* name;
    Test test;
    int32_t cooldown, counter, state;
    bool tests;
    int32_t cooldownAfter;
  };
  // The last column shows who counts the cooldown: the plain test leaves 5 as it is, while the
  // guarded ones take 3 to 2 or 1 to 0 and skip that call. The early test still runs at counter 40
  // and stops at 41.
  const Case cases[] = {
      {"always", TestContactsAlways, 5, 0, 0, true, 5},
      {"cooldown held", TestContactsAfterCooldown, 3, 0, 0, false, 2},
      {"cooldown over", TestContactsAfterCooldown, 0, 0, 0, true, 0},
      {"machinery", TestMachineryContacts, 1, 0, 0, false, 0},
      {"flak", TestFlakContacts, 0, 0, 0, true, 0},
      {"early at 40", TestContactsEarly, 0, 40, 0, true, 0},
      {"early at 41", TestContactsEarly, 0, 41, 0, false, 0},
      {"popped", TestContactsUnlessPopped, 0, 0, 2, false, 0},
      {"not popped", TestContactsUnlessPopped, 0, 0, 1, true, 0},
      {"unarmed", TestContactsWhenArmed, 0, 0, 0, false, 0},
      {"armed", TestContactsWhenArmed, 0, 0, 3, true, 0},
  };
  for (const Case& c : cases) {
    Probe* self = Spawn(kShotWord | 0x10000);
    Probe* body = Spawn(kBodyWord);
    self->cooldown = c.cooldown;
    self->counter = c.counter;
    self->state = c.state;
    // The player outlives ClearWorld at the end of each case, so its record must be emptied by
    // hand.
    player.contacts.clear();
    c.test(*self);
    EXPECT_EQ(body->contacts.size(), c.tests ? 1u : 0u) << c.name;
    EXPECT_EQ(player.contacts.size(), c.tests ? 1u : 0u) << c.name;
    EXPECT_EQ(self->cooldown, c.cooldownAfter) << c.name;
    ClearWorld();
  }
}

// Calls 1 to 3 only count, 3 to 2 to 1 to 0; the fourth finds 0 and tests.
TEST_F(Contacts, CooldownOfThreeSkipsThreeFrames) {
  Probe* self = Spawn(kShotWord);
  Probe* body = Spawn(kBodyWord);
  self->cooldown = 3;
  for (int frame = 1; frame <= 4; ++frame) {
    TestContactsAfterCooldown(*self);
    EXPECT_EQ(body->contacts.size(), frame == 4 ? 1u : 0u) << frame;
  }
}

TEST_F(Contacts, ObjectsOnlyAfterCooldownNeverTestsThePlayer) {
  Probe* self = Spawn(kShotWord | 0x10000);
  Probe* body = Spawn(kBodyWord);
  self->cooldown = 1;
  TestObjectContactsAfterCooldown(*self);
  EXPECT_TRUE(body->contacts.empty());
  EXPECT_EQ(self->cooldown, 0);
  TestObjectContactsAfterCooldown(*self);
  EXPECT_EQ(body->contacts.size(), 1u);
  EXPECT_TRUE(player.contacts.empty()) << "though the player's body is under it";
}

TEST_F(Contacts, PlayerAlwaysCountsTheCooldownPerHitSprite) {
  Probe* self = SpawnObject<Probe>(2);
  self->hitSprites[0] = static_cast<uint32_t>(MakeHitSprite(0, 0, kShotWord | 0x10000));
  self->hitSprites[1] = static_cast<uint32_t>(MakeHitSprite(0, 0, kShotWord | 0x10000));
  Probe* body = Spawn(kBodyWord);
  self->cooldown = 1;
  // The first sprite tests the player, takes the cooldown from 1 to 0 and skips the objects. The
  // second tests the player again and, finding 0, the objects too.
  TestContactsPlayerAlways(*self);
  EXPECT_EQ(player.contacts.size(), 2u) << "the player is tested by every sprite";
  EXPECT_EQ(self->cooldown, 0);
  EXPECT_EQ(body->contacts.size(), 1u) << "the second sprite already tests the objects";
}

TEST_F(Contacts, Reactions) {
  Probe self;
  Probe other;
  other.power = 7;
  self.life = 20;
  uint32_t playerSprite = kPlayerHitSprite;
  uint32_t bodySprite = static_cast<uint32_t>(MakeHitSprite(0, 0, kBodyWord));

  MarkPlayerContact(self, &other, 0, bodySprite);
  EXPECT_EQ(self.state, 0);
  // The same other object is passed as before, so it is the sprite index that marks a contact as
  // the player's.
  MarkPlayerContact(self, &other, 0, playerSprite);
  EXPECT_EQ(self.state, 1);
  self.state = 0;
  MarkContacted(self, &other, 0, bodySprite);
  EXPECT_EQ(self.state, 1);

  SparkAndLoseHpOnPlayerContact(self, &other, 0, bodySprite);
  EXPECT_EQ(self.life, 20);
  EXPECT_EQ(UsedEffects(), 0);
  SparkAndLoseHpOnPlayerContact(self, &other, 0, playerSprite);
  EXPECT_EQ(self.life, 13);
  EXPECT_EQ(UsedEffects(), 11) << "a flash and ten sparks";
  EXPECT_EQ(sounds.starts(16), 1);
  const nobra::Sprite& flash = nobra::SpritePool[EFFECT_SLOT[0].sprite];
  EXPECT_EQ(flash.defIndex, 312);
  // The fixture gave the player's picture a vertical scale of 2, hence 6 * 2 = 12.
  EXPECT_FLOAT_EQ(flash.scale.y, 12) << "six times the picture's vertical scale";
  EXPECT_EQ(nobra::SpritePool[EFFECT_SLOT[1].sprite].defIndex, 319);
}

// The random state is shared, so drawing values for sparks that are never made would shift every
// later draw.
TEST_F(Contacts, SparksThatFindNoSlotDrawNoRandomValues) {
  for (EffectSlot& s : EFFECT_SLOT) s.used = 1;
  uint32_t before = platform::crtRandState();
  SpawnPlayerSparks();
  EXPECT_EQ(platform::crtRandState(), before);
  EXPECT_EQ(sounds.starts(16), 1) << "the sound plays anyway";
  for (EffectSlot& s : EFFECT_SLOT) s.used = 0;
}

TEST(AngleDelta, FoldsIntoMinusPiToPi) {
  EXPECT_NEAR(AngleDelta(0.1f, 6.2f), -0.1832f, 1e-3);
  EXPECT_NEAR(AngleDelta(3.0f, -3.0f), 0.2832f, 1e-3);
  EXPECT_NEAR(AngleDelta(0, 3.14159265f), 3.14159265f, 1e-5);
  EXPECT_NEAR(AngleDelta(0, -3.14159265f), 3.14159265f, 1e-5) << "-pi is not in the range";
  EXPECT_NEAR(AngleDelta(1, 1 + 40 * 6.2831855f), 0, 1e-3);
}

}  // namespace
}  // namespace worldtest
