/*
 * Finds the touches between one object's hit sprites and the player or the objects in the table,
 * and passes each touch to the OnContact of one or both sides. The gated test functions first look
 * at the object's cooldown, state or counter, then run one shared loop that takes the player
 * before the other objects for each hit sprite. Reactions run in the middle of that walk, so what
 * they change is seen by the tests still to come. The small reactions further down write the same
 * state, life and counter fields that the gates read. The rest serves these reactions and moving
 * objects: spark effects at the player's picture, an angle difference and a drifting flame.
 */
#include "core/world/contact_tests.h"

#include <cmath>

#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_index.h"
#include "core/world/effect_slot.h"
#include "core/world/hit_timers.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite_hit.h"

// Null while there is no player, so the functions here check it before reading through it.
OBJ_STATUS* PlayerObject = nullptr;

namespace {

constexpr int32_t kSeSpark = 16;
constexpr int32_t kHitFlashFrames = 30;
constexpr int32_t kSnowballRollBack = -15;
constexpr int32_t kSnowballBroken = 255;

// Shifting the word right gives the categories own reacts to; shifting it left lines own's
// categories up with the other's reaction mask. An attack 0xc0002 against an enemy 0x430004: 0xc
// meets category 4, and 0x20000 meets the mask 0x43, so the shapes are tested. A sprite that
// cannot be found has word 0 and touches nothing.
bool Touch(uint32_t own, uint32_t other) {
  uint32_t w = CollisionWordOf(own);
  // The categories first, as the test takes them: most pairs a walk meets
  // share none, and then neither shape need be read.
  const uint32_t theirs = CollisionWordOf(other);
  if (!(theirs & (w >> 16)) || !(theirs & (w << 16))) return false;
  return nobra::HitTestSprites(static_cast<int32_t>(own), static_cast<int32_t>(other), w >> 16, w << 16);
}

void TestPlayer(OBJ_STATUS& self, uint32_t own) { TestSpriteAgainstPlayer(self, own, ContactReply::Both); }

void TestObjects(OBJ_STATUS& self, uint32_t own) { TestSpriteAgainstObjects(self, own, ContactReply::Both); }

// Own hit sprites are read by index too: a reaction may not replace the
// array, but it may change what the entries hold.
void TestAll(OBJ_STATUS& self) {
  for (uint32_t i = 0; i < self.hitSpriteCount; ++i) {
    TestPlayer(self, self.hitSprites[i]);
    TestObjects(self, self.hitSprites[i]);
  }
}

// True when the cooldown holds the test back this frame (and counts it down).
bool CoolingDown(OBJ_STATUS& self) {
  // An object without a cooldown is never held back. A cooldown of 3 holds back three calls, the
  // third of which brings it to 0, and the fourth one tests.
  int32_t* cooldown = self.hitCooldown();
  if (!cooldown || *cooldown == 0) return false;
  *cooldown -= 1;
  return true;
}

bool IsPlayerBody(uint32_t sprite) { return (CollisionWordOf(sprite) & kCatPlayerBody) != 0; }

}  // namespace

// Objects may be ended and spawned by the reactions, never deleted, so the
// table can be walked by index; counts are read afresh each time.
void TestSpriteAgainstObjects(OBJ_STATUS& self, uint32_t own, ContactReply reply) {
  // Returning from the lambda only skips this slot; the walk goes on. Nothing here leaves self
  // out: only the words keep an object's sprites from meeting each other.
  ForEachSlotNear(own, [&](int32_t i) {
    OBJ_STATUS* other = OBJ_TABLE[static_cast<size_t>(i)];
    if (!other) return;
    for (uint32_t j = 0; j < other->hitSpriteCount; ++j) {
      uint32_t theirs = other->hitSprites[j];
      if (!Touch(own, theirs)) continue;
      if (reply == ContactReply::TheirsFirst) {
        other->OnContact(&self, theirs, own);
        self.OnContact(other, own, theirs);
        continue;
      }
      // Both gives self the first reaction, Own and Theirs call just one side. The order matters
      // because the second reaction sees whatever the first has changed.
      if (reply != ContactReply::Theirs) self.OnContact(other, own, theirs);
      if (reply != ContactReply::Own) other->OnContact(&self, theirs, own);
    }
  });
}

// Tests the fixed player hit sprite, not the player object's own list. The result is true for a
// touch whichever side was told of it, so callers can add an effect of their own.
bool TestSpriteAgainstPlayer(OBJ_STATUS& self, uint32_t own, ContactReply reply) {
  if (!PlayerObject || !Touch(own, kPlayerHitSprite)) return false;
  if (reply == ContactReply::TheirsFirst) {
    PlayerObject->OnContact(&self, kPlayerHitSprite, own);
    self.OnContact(PlayerObject, own, kPlayerHitSprite);
    return true;
  }
  if (reply != ContactReply::Theirs) self.OnContact(PlayerObject, own, kPlayerHitSprite);
  if (reply != ContactReply::Own) PlayerObject->OnContact(&self, kPlayerHitSprite, own);
  return true;
}

void ThrowPlayerAway(const OBJ_STATUS& self, float speed) {
  if (!PlayerObject) return;
  // The angle is taken from the y axis, hence sine for x and cosine for y. A player 3 along x and
  // 4 along y from self, at speed 10, is thrown by (6, 8); one at the very same point is thrown
  // along +y.
  const float a = std::atan2(PlayerObject->x - self.x, PlayerObject->y - self.y);
  PlayerObject->Throw(speed * std::sin(a), speed * std::cos(a));
}

void TestContactsThrowingPlayer(OBJ_STATUS& self, float throwSpeed) {
  for (uint32_t i = 0; i < self.hitSpriteCount; ++i) {
    // The throw comes after both reactions, so it acts on the player as they left it.
    if (TestSpriteAgainstPlayer(self, self.hitSprites[i], ContactReply::Both)) ThrowPlayerAway(self, throwSpeed);
    TestObjects(self, self.hitSprites[i]);
  }
}

void TestContactsThrowingPlayerAfterCooldown(OBJ_STATUS& self, float throwSpeed) {
  if (!CoolingDown(self)) TestContactsThrowingPlayer(self, throwSpeed);
}

void TestContactsPushPlayer(OBJ_STATUS& self) { TestContactsThrowingPlayer(self, 8); }

uint32_t CollisionWordOf(uint32_t sprite) {
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(sprite));
  return s ? s->collisionWord : 0;
}

void TestContactsAlways(OBJ_STATUS& self) { TestAll(self); }

void TestContactsAfterCooldown(OBJ_STATUS& self) {
  if (!CoolingDown(self)) TestAll(self);
}

void TestMachineryContacts(OBJ_STATUS& self) { TestContactsAfterCooldown(self); }
void TestFlakContacts(OBJ_STATUS& self) { TestContactsAfterCooldown(self); }

void TestContactsEarly(OBJ_STATUS& self) {
  if (self.counter <= 40) TestAll(self);
}

void TestContactsUnlessPopped(OBJ_STATUS& self) {
  // The state is looked at once, before the loop. A reaction that sets it to 2 stops the next
  // call, not the remaining tests of this one.
  if (self.state != 2) TestAll(self);
}

void TestContactsWhenArmed(OBJ_STATUS& self) {
  if (self.state != 0) TestAll(self);
}

void TestContactsWhileIdle(OBJ_STATUS& self) {
  if (self.state != 0) return;
  // The player is not tested, and the objects touched are not told.
  for (uint32_t i = 0; i < self.hitSpriteCount; ++i)
    TestSpriteAgainstObjects(self, self.hitSprites[i], ContactReply::Own);
}

void TestContactsPlayerAlways(OBJ_STATUS& self) {
  for (uint32_t i = 0; i < self.hitSpriteCount; ++i) {
    TestPlayer(self, self.hitSprites[i]);
    if (!CoolingDown(self)) TestObjects(self, self.hitSprites[i]);
  }
}

void TestContactsPlayerAlwaysObjectsWhenCool(OBJ_STATUS& self) {
  const int32_t* cooldown = self.hitCooldown();
  for (uint32_t i = 0; i < self.hitSpriteCount; ++i) {
    TestPlayer(self, self.hitSprites[i]);
    // Only reads the cooldown, so the counting down has to happen elsewhere. It is read again for
    // each hit sprite: a reaction that sets it holds back the object tests that follow in the same
    // call.
    if (!cooldown || *cooldown == 0) TestObjects(self, self.hitSprites[i]);
  }
}

void TestContactsUntilSpent(OBJ_STATUS& self) {
  if (self.state == 0) TestAll(self);
}

void TestObjectContactsAfterCooldown(OBJ_STATUS& self) {
  if (CoolingDown(self)) return;
  for (uint32_t i = 0; i < self.hitSpriteCount; ++i) TestObjects(self, self.hitSprites[i]);
}

void PopOnPlayerOrAttack(OBJ_STATUS& self, OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (Categories(CollisionWordOf(otherSprite)) & (kCatPlayerBody | kCatPlayerAttack)) self.state = 2;
}

// State 1 closes the tests that want state 0 (while idle, until spent) and opens the one for armed
// objects.
void MarkContacted(OBJ_STATUS& self, OBJ_STATUS*, uint32_t, uint32_t) { self.state = 1; }

void MarkPlayerContact(OBJ_STATUS& self, OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (IsPlayerBody(otherSprite)) self.state = 1;
}

void SparkOnPlayerContact(OBJ_STATUS&, OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (IsPlayerBody(otherSprite)) SpawnPlayerSparks();
}

void SparkAndLoseHpOnPlayerContact(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!IsPlayerBody(otherSprite)) return;
  if (other) self.life -= other->power;
  SpawnPlayerSparks();
}

void TakeSnowballHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  // Body contact costs life and resets the counter whatever the cooldown; only the attack part
  // below waits for it.
  if (categories & kCatPlayerBody) {
    self.life -= other->power;
    self.counter = kSnowballRollBack;
  }
  HitTimers* timers = self.hitTimers();
  if (!(categories & kCatPlayerAttack) || !timers || timers->hitCooldown != 0) return;
  self.life -= other->power;
  timers->flashFrames = kHitFlashFrames;
  // The attack's own life sets how long further attacks are ignored.
  timers->hitCooldown = other->life;
  // Pushing, breaking and blasting attacks leave it whole.
  switch (other->attackKind()) {
    case 2:  // stamp
    case 3:  // seal breaker
    case 7:  // sun blast
    case 8:  // force field
      break;
    default:
      // Any other kind breaks it at once, however much life is left.
      self.state = kSnowballBroken;
  }
}

namespace {

const nobra::Sprite& PlayerPicture() {
  const nobra::Sprite* picture =
      PlayerObject ? nobra::GetSprite(static_cast<int32_t>(PlayerObject->mainSprite)) : nullptr;
  // Falls back to the fixed picture sprite, so the reference is valid even without a player.
  return picture ? *picture : nobra::SpritePool[kPlayerPictureSprite];
}

}  // namespace

void SpawnPlayerSparks() { SpawnPlayerSparksSized(PlayerPicture().scale.y); }

void SpawnPlayerSparksSized(float s) {
  constexpr int32_t kDefFlash = 312;
  constexpr int32_t kDefSpark = 319;
  const nobra::Sprite* picture = &PlayerPicture();
  const nobra::Vec3 p{picture->pos.x, picture->pos.y, 0.2f};

  if (nobra::Sprite* flash = SpawnEffect(8)) {
    nobra::InitSprite(*flash, kDefFlash, 0, 1);
    flash->pos = p;
    SetSpriteAngle(*flash, RandUnit() * kTwoPi);
    // The width loses 0.375s a step from 3s and so reaches 0 after 8 steps, the number given to
    // SpawnEffect, while the height grows.
    nobra::SetSpriteScale(*flash, nobra::Vec2{3 * s, 6 * s}, nobra::Vec2{-0.375f * s, 3 * s}, nobra::Vec2{0, 100 * s});
    SetAdditive(*flash);
  }
  for (int n = 0; n < 10; ++n) {
    nobra::Sprite* spark = SpawnEffect(30);
    // A piece that gets no sprite draws no random numbers, so a full table also changes the random
    // sequence that follows.
    if (!spark) continue;
    nobra::InitSprite(*spark, kDefSpark, 0, 1);
    spark->pos = p;
    float k = (RandUnit() * 0.5f + 0.4f) * s;
    nobra::SetSpriteScale(*spark, nobra::Vec2{k, k}, nobra::Vec2{-k / 30, -k / 30}, nobra::Vec2{0, 0});
    SetSpriteAngle(*spark, RandUnit() * kTwoPi);
    spark->color = {0.627f, 0, 0, 1};
    float v = (RandUnit() * 10 + 2) * s;
    spark->speed = v;
    // A spark slows, stops and turns back: a speed of 10 loses 0.5 a step, is 0 after 20 steps and
    // -5 after 30, when its scale has also shrunk to 0.
    spark->speedDelta = -v / 20;
    spark->speedTarget = -v;
    SetAdditive(*spark);
  }
  StartEffectSound(kSeSpark);
}

void BurstOnPlayerContact(OBJ_STATUS&, OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (!IsPlayerBody(otherSprite) || !PlayerObject) return;
  const nobra::Sprite& picture = PlayerPicture();
  SpawnSparkExplosion(picture.pos.x, picture.pos.y, ProjectToRing(PlayerObject->x, PlayerObject->y).scale);
  StartEffectSound(kSeSpark);
}

// The shortest turn from a to b, above -pi and up to pi. From 350 to 10 degrees the difference of
// -340 wraps to 20; from 10 to 350, 340 becomes -20.
float AngleDelta(float a, float b) {
  float d = b - a;
  d -= std::floor(d / kTwoPi) * kTwoPi;
  if (d > kPi) d -= kTwoPi;
  return d;
}

void TestPlayerContact(OBJ_STATUS& self) {
  for (uint32_t i = 0; i < self.hitSpriteCount; ++i)
    TestSpriteAgainstPlayer(self, self.hitSprites[i], ContactReply::Both);
}

void UpdateDriftingFlame(OBJ_STATUS& flame, float driftDirection, float speed, float size) {
  nobra::Sprite& s = nobra::SpritePool[flame.mainSprite];
  // The sprite's place leads here and the object's world point follows it, so moving the flame
  // means moving the sprite.
  const PlanePoint at = ScreenToWorld(s.pos.x, s.pos.y);
  flame.x = at.x;
  flame.y = at.y;
  // 0 at the screen origin and 1 at the ring's radius; speed and size both grow with it, so a
  // flame exactly at the origin neither moves nor shows.
  const float t = std::sqrt(s.pos.x * s.pos.x + s.pos.y * s.pos.y) / RingRadius();
  s.vel = {std::sin(driftDirection) * speed * t, std::cos(driftDirection) * speed * t, 0};
  // The size fades with the counter: full at 20, half at 10.
  const float m = size * t * static_cast<float>(flame.counter) / 20;
  s.scale = {m / 2, m};
  flame.counter -= 1;
  // Ends only on reaching exactly 0, so the counter must start at 1 or more.
  if (flame.counter == 0) flame.alive = 0;
}
