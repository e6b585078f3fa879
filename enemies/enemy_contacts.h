#pragma once
// The contact tests and reactions of the enemy classes (the ones classes of
// other pieces share live in core/world/contact_tests.h).
//
// Reactions look at the categories of the other's sprite: the player's body
// (0x1) costs his power, which is 0, so it only starts the flash; a player
// attack (0x2) costs its power times the class's damage rule, once per
// re-hit interval; a shot blocker (0x800) bursts shots.
#include <cstdint>

#include "core/world/contact_tests.h"

class OBJ_STATUS;

// How many times a player attack's power counts, by class family and
// attack kind.
enum class DamageRule {
  kPlain,         // once for every kind
  kEye,           // eyes and tanks: knives three times, the seal breaker twice
  kLotus,         // lotus family, turrets, fire gate: plasma beam and burst and the seal breaker twice
  kCrossBreaker,  // epitaph, doppel, living sword: the cross and the seal breaker twice
  kShadow,        // shadow and shadow sword: plasma beam and burst, cross and seal breaker twice
};
int32_t DamageTimes(DamageRule rule, int32_t attackKind);

// ---- Tests (a class's TestContacts).

// Nothing while the shot bursts (state bit 0x10).
void TestShotContacts(OBJ_STATUS& self);
// Nothing once counter has fallen to -10 or below.
void TestBombContacts(OBJ_STATUS& self);
// The same tests for the classes whose timers sit elsewhere in their layout.
inline void TestContactsAfterCooldown2(OBJ_STATUS& self) { TestContactsAfterCooldown(self); }
inline void TestFloorObjectContactsAfterCooldown(OBJ_STATUS& self) { TestObjectContactsAfterCooldown(self); }

// ---- Reactions (a class's OnContact).

// Eyes: the body's touch flashes; an attack out of cooldown costs its power
// by the eye rule, flashes and starts the cooldown.
void TakeEyeHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);
// Shots: the player's body or an attack costs its power, and anything of
// those or a shot blocker bursts the shot.
void TakeShotHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);
// Armour: an attack out of cooldown flashes and sounds, never damages.
void DeflectAttack(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);
// Turrets: as the eyes by the lotus rule.
void TakeTurretHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);
// Lotus family: as the eyes by the lotus rule, without the state's flash bit.
void TakeLotusHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);
// Bombs: any touch of the player, an attack or a blocker sets a running fuse
// (counter > 0) to 0.
void DetonateOnContact(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);
// A player attack out of cooldown costs its power by the rule and starts a
// flash of flashLength frames (the state's flash bit untouched) and the
// cooldown. False when the touch was no such attack.
bool TakeAttackHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t otherSprite, DamageRule rule, int32_t flashLength);
// Frozen copies: only attacks, and never the stamp; otherwise as the moving
// class with the given rule.
void TakeFrozenCopyHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t otherSprite, DamageRule rule);
// The player's body flashes it (his power is 0); an attack out of cooldown
// costs its power by the rule, flashes it and starts the cooldown. The state
// word is left alone.
void TakeHitByRule(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t otherSprite, DamageRule rule);
// The same for every kind alike, with a flash of `flashLength` frames.
void TakeBodyOrAttackHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t otherSprite, int32_t flashLength);
