#pragma once
// EFFECT_SLOT: 4500 short-lived effect sprites (sparks, flashes, debris
// pieces), each freed by the world update when its frames run out or its
// sprite ends first. A slot spawned with 0 frames lasts until its sprite
// ends or the world is cleared.
#include <array>
#include <cstdint>

#include "engine/sprite.h"

constexpr int32_t kEffectSlotCount = 4500;

struct EffectSlot {
  uint8_t used;
  int32_t framesLeft;
  uint32_t sprite;  // pool index; kept after the slot is freed
  // The sprite's serial, taken at the slot's first update (the spawner starts
  // the sprite after SpawnEffect returns); 0 until then.
  uint32_t spriteSerial;
};

extern std::array<EffectSlot, kEffectSlotCount> EFFECT_SLOT;
extern uint32_t effectSlotHint;

// A free slot with a fresh pool sprite; the caller starts the sprite with
// InitSprite. Null (outSprite 0) when the table or the pool is full; a full
// pool leaves the slot free and the hint as it was.
nobra::Sprite* SpawnEffect(int32_t frames, int32_t* outSprite = nullptr);

// SpawnEffect then InitSprite at pos; 0 when none could be had.
int32_t SpawnEffectSprite(int32_t frames, int32_t defIndex, uint32_t drawGroup, nobra::Vec3 pos);

// An additive effect of `frames` hung on `parent` at a local point (no
// parent: a point of the ring plane); null when none could be had.
nobra::Sprite* SpawnAttachedEffect(int32_t frames, int32_t def, uint32_t parent, nobra::Vec3 local);
