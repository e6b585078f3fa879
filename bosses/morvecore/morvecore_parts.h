#pragma once
// What the core fight's classes share: the director's state as the attacks
// read it, the colour tables of the cores, effect sprites hung on a sprite,
// and the contact walk of the parts the player's attacks strike.
#include <cstdint>

#include "bosses/morvecore/morvecore.h"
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

// An additive effect sprite of `frames` hung on `parent` at a local point
// (no parent: a point of the ring plane); null when none could be had.
nobra::Sprite* SpawnAttachedEffect(int32_t frames, int32_t def, uint32_t parent, nobra::Vec3 local);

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

}  // namespace morvecore
