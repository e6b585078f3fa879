#pragma once
// What the core fight's classes share: the director's state as the attacks
// read it, the colour tables of the cores, effect sprites hung on a sprite,
// and the contact walk of the parts the player's attacks strike.
#include <cstdint>

#include "bosses/morvecore/morvecore.h"
#include "core/world/effect_slot.h"
#include "core/world/hit_timers.h"
#include "engine/sprite.h"

namespace morvecore {

// The director's fightState, or 0 when the handle reads empty (an attack
// whose round can no longer be asked about ends as if the round were over).
uint8_t FightStateOf(const ObjRef& director);
inline bool StateWithin(uint8_t state, uint8_t first, uint8_t last) { return state >= first && state <= last; }

// Colour tables by colour index.
uint32_t TintOf(int32_t colour);  // ARGB with alpha 0x40
nobra::ColorRGBA PaleTintOf(int32_t colour, float alpha);
nobra::ColorRGBA LightTintOf(int32_t colour, float alpha);

// An invisible hit circle (definition 300, radius `scale` in the main
// sprite's frame) hung on the main sprite as hit sprite 0; false, with the
// object ended, when the pool has no sprite for it.
bool HangHitCircle(OBJ_STATUS& self, uint32_t word, uint32_t drawGroup, float scale);

// Each own hit sprite against every hit sprite of every object in table
// order: the own OnContact, then the other's; the walk stops after an
// object once `cooldown` is no longer 0 (the first hit of a pass is the only
// one). The player is never tested.
void TestObjectsUntilStruck(OBJ_STATUS& self, const int32_t& cooldown);

// A sprite an object owns while the pool still holds it for it: freed only
// when it is still the one that was started (its serial).
struct OwnedSprite {
  uint32_t index = 0;
  uint32_t serial = 0;
  void Take(uint32_t sprite);
  void Free();
};

// Attack kinds that never hurt a core or a platform: the whole-screen blast
// and the stamp.
bool IgnoredByCores(int32_t attackKind);

// The hit rule of the fight's struck parts (cores, platforms, obelisks): a
// player attack while the cooldown is 0, of a kind that counts, starts the
// 30-frame flash and the attack's re-hit interval as the cooldown. True when
// it counted; the caller then takes its damage or answers.
bool TakeCoreHit(HitTimers& timers, const OBJ_STATUS* other, uint32_t otherSprite);

}  // namespace morvecore
