/*
 * Traces fence, emitter and laser bit beams point by point until a chip stops them or the steps
 * run out. Fence and emitter traces collect the tiles they touch, with columns wrapped round the
 * ring, while the laser bit trace hands its points to a callback. The emitter trace works on a map
 * record, the laser bit trace on the global gameMap, and the fence trace leaves the stop test to
 * its caller.
 */
#include "tools/roomcheck/fences.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_chip.h"
#include "enemies/laser_bits.h"
#include "objects/obj_emitter.h"

namespace roomcheck {

namespace {

constexpr float kAxisX[4] = {0, 1, 0, -1};
constexpr float kAxisY[4] = {1, 0, -1, 0};
constexpr float kStep = 10;
constexpr int kMaxSteps = 999;

int Orientation(int orientation) { return orientation >= 0 && orientation < 4 ? orientation : 0; }

// Closes the tile pixel (px, py) lies in, its column wrapped round the ring.
void CloseTileAt(float px, float py, int columns, ClosedTiles& closed) {
  // Floor and the double modulo keep negative positions right: with 20 columns, px = -5 gives
  // column -1, which wraps to 19.
  const int col = static_cast<int>(std::floor(px / 40));
  closed.insert({((col % columns) + columns) % columns, static_cast<int>(std::floor(py / 40))});
}

}  // namespace

std::pair<float, float> FenceEmitterAt(float tileX, float tileY, int orientation) {
  const int o = Orientation(orientation);
  // The offset runs against the beam: tile (3, 2) with orientation 1 has its middle at (140, 100)
  // and its emitter at (133, 100).
  return {tileX * 40 + 20 - 7 * kAxisX[o], tileY * 40 + 20 - 7 * kAxisY[o]};
}

void AddFenceLine(float x, float y, int orientation, int columns, const std::function<bool(float, float)>& stops,
                  ClosedTiles& closed) {
  if (columns < 1) return;
  const int o = Orientation(orientation);
  CloseTileAt(x, y, columns, closed);
  for (int k = 0; k < kMaxSteps; ++k) {
    x += kStep * kAxisX[o];
    y += kStep * kAxisY[o];
    // The stop test comes before closing, so the tile of the stopping point is not added unless an
    // earlier point lay in it. The x passed here is not wrapped, so the callback must handle the
    // ring itself.
    if (stops(x, y)) return;
    CloseTileAt(x, y, columns, closed);
  }
}

void AddEmitterBeam(const MapFileRecord& map, float tileX, float tileY, ClosedTiles& closed) {
  // An emitter this far off any map has nothing to close on it.
  constexpr float kFar = 1e6f;
  // Written as negated comparisons so that NaN is turned away as well. The bound also keeps the
  // later conversion to int in range.
  if (map.columns < 1 || !(std::fabs(tileX) < kFar) || !(std::fabs(tileY) < kFar)) return;
  constexpr int32_t kDown = 0;  // an emitter's beams run toward greater y
  PlanePoint at = EmitterPoint(tileX, tileY);
  CloseTileAt(at.x, at.y, map.columns, closed);
  for (int32_t k = 1; k <= kEmitterBeamSteps; ++k) {
    StepEmitterBeam(at.x, at.y, kDown);
    // Below the last row nothing stops it, and there is nothing to close.
    if (at.y >= static_cast<float>(map.rows) * 40) return;
    // Unlike in a fence, the tile is closed before the stop test, so the stopping chip's tile is
    // included.
    CloseTileAt(at.x, at.y, map.columns, closed);
    if (StopsShotsAt(map, at.x, at.y)) return;
  }
}

bool StopsShotsAt(const MapFileRecord& map, float x, float y) {
  if (map.columns < 1 || !std::isfinite(x) || !std::isfinite(y)) return false;
  const float circumference = static_cast<float>(map.columns) * 40;
  float xw = std::fmod(x, circumference);
  if (xw < 0) xw += circumference;
  const float rowf = y / 40;
  // The cast below truncates toward zero, so y = -20 gives -0.5 and lands in row 0; only from -40
  // upward off the map is there no row.
  if (rowf <= -1 || rowf >= static_cast<float>(map.rows)) return false;
  const int r = static_cast<int>(rowf);
  // Adding the circumference to a tiny negative remainder can round to the full circumference, so
  // the column is held to the last one.
  const int c = std::min(static_cast<int>(std::floor(xw / 40)), map.columns - 1);
  const size_t at = static_cast<size_t>(r) * static_cast<size_t>(map.columns) + static_cast<size_t>(c);
  if (at >= map.cells.size()) return false;
  const MapCell& cell = map.cells[at];
  return (cell.front != 0 || cell.type != 0) && (ChipTypeFlags(cell.type) & CHIP_ENEMYSHOT) != 0;
}

LaserBeamEnd TraceLaserBitBeam(const RingPoint& centre, float turnAngle, float offset, int steps,
                               const std::function<void(PlanePoint)>& pass) {
  const LaserBitAim aim = AimLaserBit(centre.screenX, centre.screenY, centre.angle, centre.scale, turnAngle, offset);
  const float sinA = std::sin(aim.angle), cosA = std::cos(aim.angle);
  float x = aim.x, y = aim.y;
  for (int k = 1; k <= steps; ++k) {
    const PlanePoint w = gameMap.ScreenToWorld(x, y);
    MapHit hit;
    // The point is tested before the first stride, so a bit standing in a stopping chip ends at
    // step 1 and pass is not called.
    if (gameMap.QueryMapAtPoint(hit, w.x, w.y, CHIP_ENEMYSHOT).chip) return {k, hit.chip};
    pass(w);
    StepLaserBeam(x, y, sinA, cosA);
  }
  return {};
}

}  // namespace roomcheck
