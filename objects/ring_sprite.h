#pragma once
// Placing the sprites of stage objects on the ring: the projection of a world
// point gives the position, the angle and the size, and the transform is
// computed at once so that hit tests in the same frame see the new place.
#include <cstdint>

#include "core/map/map_data.h"
#include "engine/sprite.h"

// Sprite `index` at world point (x, y) and depth z, turned by `turn` beyond
// the ring's angle there and scaled by (sx, sy) times the ring scale. Index 0
// (a full pool) is left alone; the projection is returned either way.
RingPoint PlaceOnRing(uint32_t index, float x, float y, float z, float turn = 0, float sx = 1, float sy = 1);

// Starts sprite `index` with a definition and collision word in draw group 1,
// then places it as above.
RingPoint StartOnRing(uint32_t index, int32_t def, uint32_t word, float x, float y, float z);

// Grey level v (0-255) as an opaque ARGB colour.
constexpr uint32_t GreyArgb(uint32_t v) { return 0xff000000u | (v << 16) | (v << 8) | v; }
