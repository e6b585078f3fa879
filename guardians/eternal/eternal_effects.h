#pragma once
// What the eternal and its summons share: the clear signal they all watch,
// the tinted afterimages, the halo of its death and the fade-out of a sword
// or knight.
#include <cstdint>

#include "core/world/obj_table.h"
#include "engine/sprite.h"

// Bit of the guardian's state on which every summon ends.
constexpr int32_t kEternalClearSignal = 0x10;

// A summon treats a guardian that is gone (or no longer alive) like one
// showing the clear signal, so nothing outlives it.
bool EternalSignalsClear(const ObjRef& owner);

constexpr nobra::ColorRGBA kEternalRed{1, 32 / 255.0f, 32 / 255.0f, 64 / 255.0f};
constexpr nobra::ColorRGBA kEternalBlue{32 / 255.0f, 32 / 255.0f, 1, 1};

// A 30-frame copy of the sprite in the tint, fading to clear while it grows
// evenly to `growTimes` the sprite's size, drifting back in depth by driftZ
// a frame.
void SpawnEternalAfterimage(uint32_t sprite, nobra::ColorRGBA tint, float driftZ, float growTimes = 2);

// Sixteen copies of the living sword's picture around the sprite, the odd
// ones half size and turned round, growing and fading in red.
void SpawnEternalHalo(uint32_t sprite);

// The sprite darkens to black over 30 frames while it thins to nothing and
// stretches to four times its width along its length.
void StartEternalSwordFade(uint32_t sprite);

// An ice shard's end: thirty copies of its picture as snow flakes (306)
// flying apart at random, fading out over 30 frames.
void ShatterIceShard(uint32_t sprite);

// One frame of the 30-frame death of a sword or knight: the first frame
// marks it dying (state bit 0x10) and restarts its counter; every frame holds
// its hit timers (when it has them) at cooldown 1 and no flash; at 1 the
// sprite stops, fades and bursts into debris without a sound; the 30th frame
// ends it.
void StepEternalSummonDeath(OBJ_STATUS& self);
