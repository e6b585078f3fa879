#pragma once
// Pictures and effects of stage objects, placed at the ring projection of a
// world point. Stage objects stand still, so most place their sprites once.
#include <cstdint>

#include "core/map/map_data.h"
#include "engine/sprite.h"

// Position (at depth), ring angle and ring scale times `scale`; returns the
// projection.
RingPoint PlaceOnRing(nobra::Sprite& s, float x, float y, float depth, float scale = 1);

// An effect of EFFECT_SLOT started with the definition (collision word 0,
// draw group 1) and placed on the ring; null when the effect table or the
// sprite pool is full.
nobra::Sprite* SpawnRingEffect(int32_t frames, int32_t defIndex, float x, float y, float depth);

// An effect that starts as a copy of a sprite (every field) showing another
// definition; null when none could be had. A copy of index 0 is inactive.
nobra::Sprite* SpawnSpriteCopy(int32_t frames, uint32_t source, int32_t defIndex);
