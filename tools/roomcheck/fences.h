#pragma once
// Where a laser fence burns: the line its beam draws, from the emitter to the
// first wall or shot-stopping block, as the tiles it closes to his box. The
// key walker traces it over the live room, the reach rule over the map file
// and the room's set-up; both step it here, so they close the same tiles.
#include <cstdint>
#include <functional>

#include "core/map/map_file.h"
#include "tools/roomcheck/reach.h"

namespace roomcheck {

// The emitter's middle on tile (tileX, tileY): seven pixels off the tile's
// middle, on the side the fence leaves from (orientation 0 toward +y, 1 +x,
// 2 -y, 3 -x; any other as 0).
std::pair<float, float> FenceEmitterAt(float tileX, float tileY, int orientation);

// Adds the tiles of a fence from the emitter at pixel (x, y): its own tile,
// then every 10 px along the fence until `stops` says a point stops the beam
// (at most 999 steps, round the ring of `columns`).
void AddFenceLine(float x, float y, int orientation, int columns, const std::function<bool(float, float)>& stops,
                  ClosedTiles& closed);

// Whether pixel (x, y) of the map file lies in a chip that stops enemy
// shots, tested as the game tests a point (rows truncated, the ring wrapped).
bool StopsShotsAt(const MapFileRecord& map, float x, float y);

}  // namespace roomcheck
