#pragma once
// Where a laser fence burns: the line its beam draws, from the emitter to the
// first wall or shot-stopping block, as the tiles it closes to his box. The
// key walker traces it over the live room, the reach rule over the map file
// and the room's set-up; both step it here, so they close the same tiles.
// And where a laser bit's beam runs, and what an electric emitter and its beam
// close, traced by the game's own steps.
#include <cstdint>
#include <functional>

#include "core/map/map_data.h"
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

// Adds the tiles an electric emitter hanging in tile (tileX, tileY) closes to
// his box: its own, whose body hurts him whatever the power; every tile its
// beam's trace passes (the game's own steps, straight down) down to the first
// chip that stops shots; and that chip's, into whose top the beam's end spark
// reaches. The power only decides whether the beam runs, not where.
void AddEmitterBeam(const MapFileRecord& map, float tileX, float tileY, ClosedTiles& closed);

// Whether pixel (x, y) of the map file lies in a chip that stops enemy
// shots, tested as the game tests a point (rows truncated, the ring wrapped).
bool StopsShotsAt(const MapFileRecord& map, float x, float y);

// Where the beam of a laser bit ends on the game's map as it stands: the step
// of the trace (from 1, the point where the bit stands) whose point lies in a
// chip that stops enemy shots, and that chip; step 0 when none does within
// `steps` steps.
struct LaserBeamEnd {
  int step = 0;
  const MAP_CHIP* chip = nullptr;
};

// Traces the beam of a bit circling the centre whose sprite stands at ring
// point `centre`, turned by turnAngle and its offset, step by step as the
// game's trace does (stopped by the map's chips only, not by objects),
// calling `pass` with each world point it passes before the end.
LaserBeamEnd TraceLaserBitBeam(const RingPoint& centre, float turnAngle, float offset, int steps,
                               const std::function<void(PlanePoint)>& pass);

}  // namespace roomcheck
