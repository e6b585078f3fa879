// Box and point tests against the front chips through the cell grid.
// Single precision throughout, as the movers' positions are.
#include <algorithm>
#include <cmath>

#include "core/map/map_data.h"

namespace {

// floor(v) as an index; v is finite. Held far inside int range so that
// differences of two of them cannot overflow.
int32_t floorIndex(float v) {
  constexpr float kLimit = 1 << 29;
  return static_cast<int32_t>(std::floor(std::clamp(v, -kLimit, kLimit)));
}

// x wrapped into [0, length]. Rounding can make a tiny negative x land on
// exactly `length`; callers clamp the column that gives.
float wrapRingX(float x, float length) {
  if (std::fabs(x) > 4.0f * length) x = std::fmod(x, length);
  while (x >= length) x -= length;
  while (x < 0) x += length;
  return x;
}

float pushOut(float d, float reach) { return d > 0 ? d - reach : d + reach; }

}  // namespace

MapHit& MAP_DATA::CollideBoxWithMap(MapHit& hit, const MapBox& box, uint32_t mask) {
  hit.chip = nullptr;
  if (columns < 1 || !std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.halfWidth) ||
      !std::isfinite(box.halfHeight)) {
    return hit;
  }
  // Shrunk so that a box only touching a chip's side does not meet it.
  const float left = box.x - box.halfWidth + 0.01f;
  const float right = box.x + box.halfWidth - 0.01f;
  const float top = box.y - box.halfHeight + 0.01f;
  const float bottom = box.y + box.halfHeight - 0.01f;
  const int32_t c0 = floorIndex(left / 40.0f);
  const int32_t c1 = floorIndex(right / 40.0f);
  const int32_t r0 = std::clamp(floorIndex(top / 40.0f), 0, kMapMaxRows - 1);
  const int32_t r1 = std::min(floorIndex(bottom / 40.0f), rows - 1);
  if (r1 < 0 || r0 >= rows) return hit;
  const int32_t cw = std::min(floorIndex(wrapRingX(left, static_cast<float>(circumference)) / 40.0f), columns - 1);
  if (c1 - c0 < 0) return hit;
  // Past one full turn the columns only repeat.
  const int32_t span = std::min(c1 - c0, columns - 1);

  for (int32_t k = 0; k <= span; ++k) {
    const int32_t c = (cw + k) % columns;
    for (int32_t r = r0; r <= r1; ++r) {
      const int32_t i = grid[c * kMapMaxRows + r];
      if (i < 0 || (frontChips[i].flags & mask) == 0) continue;
      MAP_CHIP& chip = frontChips[i];
      hit.pushOutX = pushOut(WrapDeltaX(box.x, static_cast<float>(chip.column * 40 + 20)), box.halfWidth + 20.0f);
      hit.pushOutY = pushOut(static_cast<float>(chip.row * 40 + 20) - box.y, box.halfHeight + 20.0f);
      hit.chip = &chip;
      return hit;
    }
  }
  return hit;
}

MapHit& MAP_DATA::QueryMapAtPoint(MapHit& hit, float x, float y, uint32_t mask) {
  hit.chip = nullptr;
  if (columns < 1 || !std::isfinite(x) || !std::isfinite(y)) return hit;
  const float xw = wrapRingX(x, static_cast<float>(circumference));
  // Truncated, not floored: a point just above row 0 still tests row 0.
  const float rowf = y / 40.0f;
  if (rowf <= -1.0f || rowf >= static_cast<float>(rows)) return hit;
  const auto r = static_cast<int32_t>(rowf);
  const int32_t c = std::min(floorIndex(xw / 40.0f), columns - 1);
  const int32_t i = grid[c * kMapMaxRows + r];
  if (i < 0 || (frontChips[i].flags & mask) == 0) return hit;
  hit.pushOutX = pushOut(WrapDeltaX(x, static_cast<float>(c * 40 + 20)), 20.0f);
  hit.pushOutY = pushOut(static_cast<float>(r * 40 + 20) - y, 20.0f);
  hit.chip = &frontChips[i];
  return hit;
}
