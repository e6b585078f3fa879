// The log-polar projection of the ring. The mix of single and double
// precision is deliberate: positions must match the stored maps and the
// pictures drawn for them to the last bit the game showed.
#include <bit>
#include <cmath>

#include "core/map/map_data.h"
#include "core/map/map_hooks.h"

namespace {

// Exact integer power by repeated squaring (1 / s^|n| for negative n).
double integerPower(double s, int32_t n) {
  uint32_t e = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  double z = 1.0;
  for (double x = s;; x *= x) {
    if (e & 1u) z *= x;
    e >>= 1;
    if (e == 0) return n < 0 ? 1.0 / z : z;
  }
}

// Vertex offsets (dx, dy) from the sprite origin of the definitions that bend
// with the ring, in quad order.
struct BentDefinition {
  int32_t def;
  std::array<PlanePoint, 4> offsets;
};

constexpr std::array<PlanePoint, 4> kWall60x40{{{-30, -20}, {30, -20}, {-30, 20}, {30, 20}}};
constexpr std::array<PlanePoint, 4> kWall40x60{{{20, -30}, {20, 30}, {-20, -30}, {-20, 30}}};
constexpr std::array<PlanePoint, 4> kWall60x20{{{-30, -10}, {30, -10}, {-30, 10}, {30, 10}}};
constexpr std::array<PlanePoint, 4> kWall20x60{{{10, -30}, {10, 30}, {-10, -30}, {-10, 30}}};
constexpr std::array<PlanePoint, 4> kFloor40{{{-20, -20}, {20, -20}, {-20, 20}, {20, 20}}};

constexpr std::array<BentDefinition, 9> kBentDefinitions{{
    {247, kWall60x40},
    {252, kWall60x40},
    {248, kWall40x60},
    {253, kWall40x60},
    {249, kWall60x20},
    {250, kWall20x60},
    {358, kFloor40},
    {360, kFloor40},
    {522, kFloor40},
}};

}  // namespace

double RingGrowth(int32_t columns) { return 1.0 + static_cast<double>(kRingTwoPi / static_cast<float>(columns)); }

namespace {

// The scale of the height last projected: objects of a crowd stand at a few
// heights and are updated one after another, so most projections ask for
// the power just taken (the same arguments give the same power).
struct LastScale {
  int32_t columns = 0;
  float y = 0;
  float scale = 0;
  bool held = false;
};
thread_local LastScale lastScale;

float RingScale(int32_t columns, float y) {
  LastScale& last = lastScale;
  if (last.held && last.columns == columns && std::bit_cast<uint32_t>(last.y) == std::bit_cast<uint32_t>(y))
    return last.scale;
  last = {columns, y, static_cast<float>(std::pow(RingGrowth(columns), static_cast<double>(y) / 40.0)), true};
  return last.scale;
}

}  // namespace

RingPoint MAP_DATA::ProjectToRing(float x, float y) const {
  RingPoint p;
  p.angle = x / radius;
  p.scale = RingScale(columns, y);
  const float k = p.scale * radius;
  p.screenX = static_cast<float>(static_cast<double>(static_cast<float>(std::sin(static_cast<double>(p.angle)))) * k);
  p.screenY = static_cast<float>(static_cast<double>(static_cast<float>(std::cos(static_cast<double>(p.angle)))) * k);
  return p;
}

PlanePoint MAP_DATA::ScreenToWorld(float px, float py) const {
  PlanePoint w;
  const float angle = static_cast<float>(std::atan2(static_cast<double>(px), static_cast<double>(py)));
  w.x = angle * static_cast<float>(circumference) / kRingTwoPi;
  const float ratio = (px * px + py * py) / (radius * radius);
  const double lnRatio = static_cast<float>(std::log(static_cast<double>(ratio)));
  w.y = static_cast<float>(20.0 * lnRatio / std::log(RingGrowth(columns)));
  return w;
}

void MAP_DATA::ComputeChipWedge(MAP_CHIP& chip) const {
  const double s = RingGrowth(columns);
  const double rInner = static_cast<double>(static_cast<float>(circumference) / kRingTwoPi) * integerPower(s, chip.row);
  const double rOuter = rInner * s;
  const double a0 = (static_cast<double>(static_cast<float>(chip.column) * kRingTwoPi) - 0.02) / columns;
  const double a1 = (static_cast<double>(static_cast<float>(chip.column + 1) * kRingTwoPi) + 0.02) / columns;
  const auto at = [](double a, double r) {
    return PlanePoint{static_cast<float>(std::sin(a) * r), static_cast<float>(std::cos(a) * r)};
  };
  chip.corners = {at(a0, rInner), at(a1, rInner), at(a0, rOuter), at(a1, rOuter)};
}

void MAP_DATA::ReprojectSpriteDefs() const {
  for (const BentDefinition& bent : kBentDefinitions) BendSpriteDef(bent.def, bent.offsets);
}

void MAP_DATA::BendSpriteDef(int32_t def, const std::array<PlanePoint, 4>& offsets) const {
  const float r0 = radius;
  const double s = RingGrowth(columns);
  // The sprite origin sits at world (0, 0), i.e. ring-plane (0, R); y of a
  // definition points inward.
  std::array<PlanePoint, 4> positions;
  for (size_t j = 0; j < positions.size(); ++j) {
    const PlanePoint offset = offsets[j];
    const float r = r0 * static_cast<float>(std::pow(s, static_cast<double>(offset.y) / 40.0));
    const float a = offset.x / r0;
    positions[j].x = static_cast<float>(std::sin(static_cast<double>(a)) * r);
    positions[j].y = r0 - static_cast<float>(std::cos(static_cast<double>(a)) * r);
  }
  mapHooks.setSpriteDefPositions(def, positions);
}

float WrapRingDelta(float a, float b, int32_t circumference) {
  float d = b - a;
  const float length = static_cast<float>(circumference);
  if (!std::isfinite(d) || circumference <= 0) return 0.0f;
  // Far-off values are brought near first: subtracting a circumference from a
  // float that large would change nothing and never end.
  if (std::fabs(d) > 4.0f * length) d = std::fmod(d, length);
  const float half = length * 0.5f;
  while (d > half || d < -half) {
    if (d > half) {
      d -= length;
    } else {
      d += length;
    }
  }
  return d;
}

float MAP_DATA::WrapDeltaX(float a, float b) const { return WrapRingDelta(a, b, circumference); }

float WrapDeltaX(float a, float b) { return WrapRingDelta(a, b, gameMap.circumference); }
