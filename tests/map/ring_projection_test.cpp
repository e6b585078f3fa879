/*
 * Checks the mapping between a room's flat coordinates and a ring around a centre: x becomes an
 * angle, and y a distance that grows by a constant factor per row of 40. SetRingSize fixes the
 * circumference and radius, from which ProjectToRing goes forward, ScreenToWorld goes back and
 * ComputeChipWedge lays out a tile's corners. Because x repeats after one turn, the inverse and
 * the delta helpers must fold to within half a turn. The last test applies the same bend to sprite
 * definitions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/map/map_data.h"
#include "tests/support/map_fixture.h"

namespace {

// Sizes a map without loading a room, which is all these tests need. At 40 units per column, 64
// columns make a circumference of 2560 and a radius of about 407.44.
std::unique_ptr<MAP_DATA> RingOf(int32_t columns, int32_t rows = 16) {
  auto map = std::make_unique<MAP_DATA>();
  map->SetRingSize(columns, rows);
  return map;
}

float DistanceFromCentre(PlanePoint p) { return std::hypot(p.x, p.y); }

TEST(RingProjection, OriginLiesAtTheRadiusOnAngleZero) {
  auto map = RingOf(64);
  EXPECT_EQ(map->circumference, 2560);
  EXPECT_FLOAT_EQ(map->radius, 407.43665f);
  const RingPoint p = map->ProjectToRing(0, 0);
  EXPECT_EQ(p.angle, 0.0f);
  EXPECT_EQ(p.scale, 1.0f);
  EXPECT_EQ(p.screenX, 0.0f);
  EXPECT_EQ(p.screenY, map->radius);
}

TEST(RingProjection, TilesAreWedgesWhoseArcEqualsTheirDepth) {
  auto map = RingOf(64);
  // Growing by s per row keeps tiles in proportion: row 0 starts at the radius R and ends at R *
  // s, a depth of R * 2 pi / 64 = 40, the same as its arc.
  const double s = 1.0 + 6.2831855 / 64;
  for (int32_t row : {0, 1, 5, 30, -2}) {
    MAP_CHIP chip;
    chip.column = 7;
    chip.row = row;
    map->ComputeChipWedge(chip);
    const double inner = map->radius * std::pow(s, row);
    EXPECT_NEAR(DistanceFromCentre(chip.corners[0]), inner, inner * 1e-6) << row;
    EXPECT_NEAR(DistanceFromCentre(chip.corners[1]), inner, inner * 1e-6) << row;
    EXPECT_NEAR(DistanceFromCentre(chip.corners[2]), inner * s, inner * 1e-6) << row;
    EXPECT_NEAR(DistanceFromCentre(chip.corners[3]), inner * s, inner * 1e-6) << row;
    // The wedge reaches 0.02 / columns radians past both sides of its cell.
    const double a0 = std::atan2(chip.corners[0].x, chip.corners[0].y);
    // x goes first into atan2 because angle zero points along +y and grows toward +x. Column 7
    // opens at about 0.6869 radians and closes here at about 0.7857.
    const double a1 = std::atan2(chip.corners[1].x, chip.corners[1].y);
    EXPECT_NEAR(a0, (7 * 6.2831855 - 0.02) / 64, 1e-6);
    EXPECT_NEAR(a1, (8 * 6.2831855 + 0.02) / 64, 1e-6);
  }
  // A row-0 cell without the overlap spans an arc of 40 at the radius.
  const RingPoint left = map->ProjectToRing(7 * 40, 0);
  const RingPoint right = map->ProjectToRing(8 * 40, 0);
  EXPECT_NEAR((right.angle - left.angle) * map->radius, 40.0f, 1e-3f);
  // ...and its depth is 40 as well: the outer edge lies at radius * s.
  EXPECT_NEAR(map->ProjectToRing(0, 40).scale * map->radius - map->radius, 40.0f, 0.01f);
}

TEST(RingProjection, ScreenToWorldInvertsTheProjection) {
  struct Case {
    int32_t columns;
    float x, y;
  };
  // x stays within half a turn of its ring, since the inverse cannot tell turns apart: 17 columns
  // make 680 units, so 333.3 is inside the limit of 340.
  const Case cases[] = {
      {64, 0, 0},      {64, 100, 20},     {64, -1279, 300}, {64, 1279.5f, 1000},  {64, 640, -35},    {1, 10, 5},
      {1, -19.5f, 39}, {128, 2559, 4000}, {128, -2000, 17}, {17, 333.3f, 123.4f}, {100, 1999, 0.5f},
  };
  for (const Case& c : cases) {
    auto map = RingOf(c.columns);
    const RingPoint p = map->ProjectToRing(c.x, c.y);
    const PlanePoint w = map->ScreenToWorld(p.screenX, p.screenY);
    const float tolerance = 1e-3f * std::max(1.0f, std::fabs(c.y) / 40.0f);
    EXPECT_NEAR(w.x, c.x, tolerance) << c.columns << " " << c.x << " " << c.y;
    EXPECT_NEAR(w.y, c.y, tolerance) << c.columns << " " << c.x << " " << c.y;
  }
}

TEST(RingProjection, ScreenToWorldGivesXWithinHalfATurn) {
  auto map = RingOf(64);
  for (float x : {1500.0f, 2560.0f + 100.0f, -3000.0f, 7 * 2560.0f + 5.0f}) {
    const RingPoint p = map->ProjectToRing(x, 80);
    const PlanePoint w = map->ScreenToWorld(p.screenX, p.screenY);
    EXPECT_GT(w.x, -1280.01f) << x;
    EXPECT_LE(w.x, 1280.01f) << x;
    const float turns = (x - w.x) / 2560.0f;
    EXPECT_NEAR(turns, std::round(turns), 1e-3f) << x;
  }
}

TEST(RingProjection, WrapDeltaXFoldsOntoTheShorterWay) {
  struct Case {
    int32_t circumference;
    float a, b, expected;
  };
  // Exactly half a turn keeps its sign, so 1280 and -1280 both stay, while 1281 folds to 1281 -
  // 2560 = -1279.
  const Case cases[] = {
      {2560, 10, 2550, -20},  {2560, 2550, 10, 20},       {2560, 0, 1280, 1280},        {2560, 0, -1280, -1280},
      {2560, 0, 1281, -1279}, {2560, 5, 5 + 3 * 2560, 0}, {2560, 0, -7 * 2560 - 3, -3}, {40, 0, 30, -10},
      {40, 0, 20, 20},        {5120, 100, 100, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(WrapRingDelta(c.a, c.b, c.circumference), c.expected) << c.a << " -> " << c.b;
  }
}

TEST(RingProjection, WrapDeltaXEndsOnValuesThatCannotFold) {
  EXPECT_EQ(WrapRingDelta(0, INFINITY, 2560), 0.0f);
  EXPECT_EQ(WrapRingDelta(-INFINITY, 0, 2560), 0.0f);
  EXPECT_EQ(WrapRingDelta(0, NAN, 2560), 0.0f);
  EXPECT_EQ(WrapRingDelta(0, 100, 0), 0.0f);
  // Neighbouring floats at 1e20 are far more than 2560 apart, so subtracting one turn changes
  // nothing and a loop doing that would not end. The test asks just for a result within half a
  // turn.
  const float far = WrapRingDelta(0, 1e20f, 2560);
  EXPECT_LE(std::fabs(far), 1280.0f);
}

TEST(RingProjection, WrapDeltaXReadsTheGameMap) {
  gameMap.SetRingSize(64, 8);
  EXPECT_FLOAT_EQ(WrapDeltaX(10, 2550), -20);
}

TEST(RingProjection, RingBoundDefinitionsBendWithTheRing) {
  maptest::RecordedHooks hooks;
  auto map = RingOf(64);
  map->ReprojectSpriteDefs();
  std::set<int32_t> defs;
  for (const auto& [def, positions] : hooks.log().spriteDefs) defs.insert(def);
  EXPECT_EQ(defs, (std::set<int32_t>{247, 248, 249, 250, 252, 253, 358, 360, 522}));

  // Floor 358: a 40 x 40 square around the origin, y pointing inward.
  const auto& floor = std::find_if(hooks.log().spriteDefs.begin(), hooks.log().spriteDefs.end(), [](const auto& entry) {
                        return entry.first == 358;
                      })->second;
  // Vertices 0 and 1 form the inner edge, 2 and 3 the outer. Bending moves vertex 3 from (20, -20)
  // to about (20.95, -19.02), which is why the tolerance is 1.5.
  const PlanePoint flat[4] = {{-20, 20}, {20, 20}, {-20, -20}, {20, -20}};
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(floor[j].x, flat[j].x, 1.5f) << j;
    EXPECT_NEAR(floor[j].y, flat[j].y, 1.5f) << j;
  }
  // Exactly: vertex 3 at offset (20, 20) lies at angle 20 / R, distance R * s^0.5.
  const float r = map->radius * static_cast<float>(std::pow(1.0 + 6.2831855 / 64, 0.5));
  const float a = 20.0f / map->radius;
  EXPECT_FLOAT_EQ(floor[3].x, std::sin(a) * r);
  EXPECT_FLOAT_EQ(floor[3].y, map->radius - std::cos(a) * r);
  // The outer edge of the floor is longer than the inner one.
  EXPECT_GT(floor[3].x - floor[2].x, floor[1].x - floor[0].x);
}

}  // namespace
