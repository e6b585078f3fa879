/*
 * Decides what a touch costs an enemy, a shot or a bomb, and what it sets off. A class's
 * TestContacts looks for touches, and its OnContact hands the other's sprite to a reaction, which
 * picks its branch by the categories in that sprite's collision word. Attacks on objects with
 * HitTimers land only while hitCooldown is 0 and then set it to the attack's life, so one long
 * swing does not cost life on every frame. These reactions only start the flash and the cooldown;
 * both are counted down elsewhere. Shots and bombs use no timers and go by state and counter
 * instead.
 */
#include "enemies/enemy_contacts.h"

#include "core/world/collision_category.h"
#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "enemies/enemy_frame.h"
#include "player/attack_kind.h"

namespace {

uint32_t CategoriesOf(uint32_t sprite) { return Categories(CollisionWordOf(sprite)); }

// The hit of a player attack that the cooldown let through.
void TakeAttack(OBJ_STATUS& self, HitTimers& timers, const OBJ_STATUS& attack, DamageRule rule, bool flashBit,
                int32_t flashLength = kHitFlashLength) {
  // By kEye, a knife of power 4 costs 12 life, a seal breaker of power 4 costs 8.
  self.life -= attack.power * DamageTimes(rule, attack.attackKind());
  if (flashBit) self.state |= kStateFlashing;
  timers.flashFrames = flashLength;
  timers.hitCooldown = attack.life;
}

// Null timers count as still cooling down, so a caller that has passed this test may use the
// pointer.
bool OutOfCooldown(const HitTimers* timers) { return timers && timers->hitCooldown == 0; }

// The player's body flashes the target (his power is 0); an attack out of
// cooldown hits it by the rule.
void TakeBodyOrAttack(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t otherSprite, DamageRule rule, bool flashBit,
                      int32_t flashLength = kHitFlashLength) {
  HitTimers* timers = self.hitTimers();
  if (!other || !timers) return;
  const uint32_t categories = CategoriesOf(otherSprite);
  // The body branch neither asks for the cooldown nor starts it, so a lasting touch keeps setting
  // the flash back to full length. The two tests are separate: a sprite with both categories goes
  // through both.
  if (categories & kCatPlayerBody) {
    self.life -= other->power;
    if (flashBit) self.state |= kStateFlashing;
    timers->flashFrames = flashLength;
  }
  if ((categories & kCatPlayerAttack) && OutOfCooldown(timers))
    TakeAttack(self, *timers, *other, rule, flashBit, flashLength);
}

}  // namespace

int32_t DamageTimes(DamageRule rule, int32_t attackKind) {
  switch (rule) {
    case DamageRule::kEye:
      if (attackKind == kAttackKnife) return 3;
      return attackKind == kAttackSealBreaker ? 2 : 1;
    case DamageRule::kLotus:
      if (attackKind == kAttackPlasmaBeam || attackKind == kAttackPlasmaBurst || attackKind == kAttackSealBreaker)
        return 2;
      return 1;
    case DamageRule::kCrossBreaker:
      return attackKind == kAttackCross || attackKind == kAttackSealBreaker ? 2 : 1;
    case DamageRule::kShadow:
      if (attackKind == kAttackCross) return 2;
      // Every kind but the cross is passed on, so a change to kLotus changes kShadow too.
      return DamageTimes(DamageRule::kLotus, attackKind);
    case DamageRule::kPlain:
      break;
  }
  return 1;
}

void TestShotContacts(OBJ_STATUS& self) {
  if (!(self.state & kStateBursting)) TestContactsAlways(self);
}

void TestBombContacts(OBJ_STATUS& self) {
  // Counter values down to -9 still test.
  if (self.counter > -10) TestContactsAlways(self);
}

void TakeEyeHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeBodyOrAttack(self, other, otherSprite, DamageRule::kEye, true);
}

void TakeShotHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = CategoriesOf(otherSprite);
  if (categories & (kCatPlayerBody | kCatPlayerAttack)) {
    self.life -= other->power;
    // Assigned, not or-ed in, so other bits such as kStateFacingLeft are dropped. With the
    // bursting bit set, TestShotContacts skips the shot from then on.
    self.state = kStateBursting;
  }
  if (categories & kCatShotBlock) self.state = kStateBursting;
}

void DeflectAttack(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  HitTimers* timers = self.hitTimers();
  if (!other || !(CategoriesOf(otherSprite) & kCatPlayerAttack) || !OutOfCooldown(timers)) return;
  StartGuardedSound(kSeDeflect, kOnceDeflect);
  timers->flashFrames = kHitFlashLength;
  // The cooldown starts although no life is lost; without it the sound and flash would start again
  // at each contact of the same attack.
  timers->hitCooldown = other->life;
}

void TakeTurretHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeBodyOrAttack(self, other, otherSprite, DamageRule::kLotus, true);
}

void TakeLotusHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeBodyOrAttack(self, other, otherSprite, DamageRule::kLotus, false);
}

void DetonateOnContact(OBJ_STATUS& self, OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  // A counter already at 0 or below stays as it is, so a further touch cannot set it back to 0.
  if ((CategoriesOf(otherSprite) & (kCatPlayerBody | kCatPlayerAttack | kCatShotBlock)) && self.counter > 0)
    self.counter = 0;
}

bool TakeAttackHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t otherSprite, DamageRule rule, int32_t flashLength) {
  HitTimers* timers = self.hitTimers();
  if (!other || !(CategoriesOf(otherSprite) & kCatPlayerAttack) || !OutOfCooldown(timers)) return false;
  self.life -= other->power * DamageTimes(rule, other->attackKind());
  timers->flashFrames = flashLength;
  timers->hitCooldown = other->life;
  // True lets the caller add its own answer to the hit, once per cooldown.
  return true;
}

void TakeFrozenCopyHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t otherSprite, DamageRule rule) {
  HitTimers* timers = self.hitTimers();
  if (!other || !(CategoriesOf(otherSprite) & kCatPlayerAttack) || !OutOfCooldown(timers)) return;
  // Leaves before TakeAttack, so a stamp starts no cooldown and cannot shield the copy from the
  // next attack.
  if (other->attackKind() == kAttackStamp) return;
  TakeAttack(self, *timers, *other, rule, true);
}

void TakeHitByRule(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t otherSprite, DamageRule rule) {
  TakeBodyOrAttack(self, other, otherSprite, rule, false);
}

void TakeBodyOrAttackHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t otherSprite, int32_t flashLength) {
  TakeBodyOrAttack(self, other, otherSprite, DamageRule::kPlain, false, flashLength);
}
