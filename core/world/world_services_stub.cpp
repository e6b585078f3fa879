// Stand-ins for the services the world calls (world_services.h), to be
// replaced by calls into the ring map, the sound slots and the story module.
// The ring here follows the same formulas, over a grid of chip classes.
#include <algorithm>
#include <cmath>

#include "core/world/obj_status.h"
#include "core/world/world_services.h"
#include "core/world/world_services_stub.h"

StubRing stubRing;
std::array<int32_t, 64> stubSoundStarts{};
int32_t stubStoryClears = 0;

void ResetWorldServicesStub() {
  stubRing = StubRing{};
  stubSoundStarts.fill(0);
  stubStoryClears = 0;
}

// The clamp keeps the circumference at 40 or more, so the radius is never zero when ProjectToRing
// divides by it.
int32_t RingCircumference() { return std::clamp(stubRing.columns, 1, 128) * 40; }
float RingRadius() { return static_cast<float>(RingCircumference()) / 6.2831855f; }
float RingGrowth() { return 1 + 6.2831855f / static_cast<float>(std::clamp(stubRing.columns, 1, 128)); }

RingPoint ProjectToRing(float x, float y) {
  RingPoint p;
  p.angle = x / RingRadius();
  // Each 40-pixel row multiplies the scale by the growth once: y = 0 gives 1, and y = 40 with 50
  // columns gives about 1.126.
  p.scale = static_cast<float>(std::pow(static_cast<double>(RingGrowth()), y / 40.0));
  float k = p.scale * RingRadius();
  p.screenX = std::sin(p.angle) * k;
  p.screenY = std::cos(p.angle) * k;
  return p;
}

float WrapDeltaX(float a, float b) {
  float d = b - a, ring = static_cast<float>(RingCircumference());
  if (!std::isfinite(d)) return 0;
  // Picks the shorter way round: on a 2000-pixel ring, a = 1990 and b = 10 give -1980, which
  // becomes 20.
  d = std::remainder(d, ring);
  return d;
}

BoxMapHit CollideBoxWithMap(const OBJ_STATUS& obj, uint32_t classMask) {
  const int32_t columns = std::clamp(stubRing.columns, 1, 128);
  const int32_t rows = std::clamp(stubRing.rows, 1, 128);
  // The box shrinks by 0.01 on each side so that one resting exactly on a tile edge does not count
  // as touching that tile.
  float left = obj.x - obj.halfWidth + 0.01f, right = obj.x + obj.halfWidth - 0.01f;
  float top = obj.y - obj.halfHeight + 0.01f, bottom = obj.y + obj.halfHeight - 0.01f;
  if (!std::isfinite(left + right + top + bottom)) return {};
  int32_t c0 = static_cast<int32_t>(std::floor(left / 40)), c1 = static_cast<int32_t>(std::floor(right / 40));
  int32_t r0 = std::clamp(static_cast<int32_t>(std::floor(top / 40)), 0, 127);
  // Not clamped from below: a box wholly above the map keeps a negative r1 and leaves as a miss.
  int32_t r1 = std::min(static_cast<int32_t>(std::floor(bottom / 40)), rows - 1);
  if (r1 < 0 || r0 >= rows || c1 < c0) return {};
  for (int32_t c = c0; c <= c1; ++c) {
    // Adding columns before the second modulo brings negative cells round: -1 of 50 becomes 49.
    int32_t cw = ((c % columns) + columns) % columns;
    for (int32_t r = r0; r <= r1; ++r) {
      if (!(stubRing.cells[cw][r] & classMask)) continue;
      float dx = WrapDeltaX(obj.x, static_cast<float>(cw * 40 + 20));
      float dy = static_cast<float>(r * 40 + 20) - obj.y;
      // The push-out points away from the chip: halfWidth 19 with the chip's centre 30 to the
      // right gives 30 - 39 = -9.
      return {true, dx > 0 ? dx - (obj.halfWidth + 20) : dx + (obj.halfWidth + 20),
              dy > 0 ? dy - (obj.halfHeight + 20) : dy + (obj.halfHeight + 20)};
    }
  }
  return {};
}

void StartEffectSound(int32_t slot) {
  if (slot >= 0 && slot < 64) ++stubSoundStarts[slot];
}

void ClearStoryText() { ++stubStoryClears; }
