#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/map/map_data.h"
#include "tests/support/map_fixture.h"

namespace {

using maptest::CellAt;
using maptest::EmptyRoom;

struct Cell {
  int32_t column, row;
  bool operator==(const Cell&) const = default;
};

// An 8 x 4 ring (circumference 320) with walls at both ends of row 1, a
// column of two walls, and one enemy-only chip whose flags are set by hand.
class TileCollision : public ::testing::Test {
 protected:
  maptest::RecordedHooks hooks;
  std::unique_ptr<MAP_DATA> map = std::make_unique<MAP_DATA>();

  void SetUp() override {
    MapFileRecord room = EmptyRoom(8, 4);
    for (Cell c : {Cell{0, 1}, Cell{7, 1}, Cell{4, 2}, Cell{4, 3}, Cell{2, 0}, Cell{5, 3}}) {
      CellAt(room, c.column, c.row) = {0, 1, 1, 0};
    }
    CellAt(room, 6, 0) = {0, 1, 5, 0};  // enemy class only
    ASSERT_TRUE(maptest::LoadRecord(*map, room));
    maptest::FrontChipAt(*map, 5, 3)->flags = 0x104;  // opened, still solid for enemies
  }

  std::optional<Cell> Box(MapBox box, uint32_t mask = CHIP_PLAYER) {
    MapHit hit;
    map->CollideBoxWithMap(hit, box, mask);
    if (!hit.chip) return std::nullopt;
    return Cell{hit.chip->column, hit.chip->row};
  }
  std::optional<Cell> Point(float x, float y, uint32_t mask = CHIP_PLAYER) {
    MapHit hit;
    map->QueryMapAtPoint(hit, x, y, mask);
    if (!hit.chip) return std::nullopt;
    return Cell{hit.chip->column, hit.chip->row};
  }
};

TEST_F(TileCollision, BoxMeetsTheFirstChipInScanOrder) {
  struct Case {
    std::string name;
    MapBox box;
    uint32_t mask;
    std::optional<Cell> hit;
  };
  const Case cases[] = {
      {"empty cell", {100, 60, 5, 5}, CHIP_PLAYER, std::nullopt},
      {"wall at column 0", {20, 60, 5, 5}, CHIP_PLAYER, Cell{0, 1}},
      {"touching its side only", {60, 60, 20, 20}, CHIP_PLAYER, std::nullopt},
      {"overlapping by a hair", {59.9f, 60, 20, 20}, CHIP_PLAYER, Cell{0, 1}},
      {"neighbour cell exactly 40 away", {220, 100, 20, 20}, CHIP_PLAYER, std::nullopt},
      {"straddling x = 0: last column first", {0, 60, 10, 5}, CHIP_PLAYER, Cell{7, 1}},
      {"straddling x = 0 from below", {-1, 60, 3, 5}, CHIP_PLAYER, Cell{7, 1}},
      {"straddling x = 0 from above", {1, 60, 0.5f, 5}, CHIP_PLAYER, Cell{0, 1}},
      {"one turn on", {320 + 20, 60, 5, 5}, CHIP_PLAYER, Cell{0, 1}},
      {"far turns back", {-3 * 320 + 300, 60, 5, 5}, CHIP_PLAYER, Cell{7, 1}},
      {"rows increasing within a column", {180, 120, 5, 40}, CHIP_PLAYER, Cell{4, 2}},
      {"columns left to right", {200, 120, 30, 5}, CHIP_PLAYER, Cell{4, 2}},
      {"partly above row 0 scans from row 0", {100, 0, 5, 30}, CHIP_PLAYER, Cell{2, 0}},
      {"top edge at -10 starts at row 0", {100, 5, 5, 15}, CHIP_PLAYER, Cell{2, 0}},
      {"entirely above row 0", {100, -30, 5, 5}, CHIP_PLAYER, std::nullopt},
      {"entirely below the last row", {180, 170, 5, 5}, CHIP_PLAYER, std::nullopt},
      {"partly below the last row", {180, 170, 5, 20}, CHIP_PLAYER, Cell{4, 3}},
      {"mask 0 meets nothing", {20, 60, 5, 5}, 0, std::nullopt},
      {"0x104 meets the enemy mask", {220, 140, 5, 5}, CHIP_ENEMY, Cell{5, 3}},
      {"0x104 meets the opened mask", {220, 140, 5, 5}, CHIP_OPENED, Cell{5, 3}},
      {"0x104 is not solid for the player", {220, 140, 5, 5}, CHIP_PLAYER | CHIP_THROWN, std::nullopt},
      {"type 5 only for enemies", {260, 20, 5, 5}, CHIP_PLAYER, std::nullopt},
      {"around the ring: from the wrapped left edge", {0, 60, 5000, 5}, CHIP_PLAYER, Cell{7, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(Box(c.box, c.mask), c.hit) << c.name;
}

TEST_F(TileCollision, PushOutMovesTheBoxToTheNearerSides) {
  MapHit hit;
  // Chip (4, 2) spans x 160..200, y 80..120. Box to its left and above.
  map->CollideBoxWithMap(hit, {150, 75, 15, 10}, CHIP_PLAYER);
  ASSERT_NE(hit.chip, nullptr);
  EXPECT_FLOAT_EQ(hit.pushOutX, -5);  // 150 + (-5) + 15 = 160: touching its left side
  EXPECT_FLOAT_EQ(hit.pushOutY, -5);  // 75 + (-5) + 10 = 80: touching its top
  // To its right and below (row 3 of column 4 is solid too, so stay level).
  map->CollideBoxWithMap(hit, {210, 100, 15, 10}, CHIP_PLAYER);
  ASSERT_NE(hit.chip, nullptr);
  EXPECT_EQ(hit.chip->row, 2);
  EXPECT_FLOAT_EQ(hit.pushOutX, 5);
  EXPECT_FLOAT_EQ(hit.pushOutY, 30);  // level with the chip's centre: pushed toward +y
  // Across the seam the push-out folds onto the ring: chip (7, 1) centre x 300.
  map->CollideBoxWithMap(hit, {5, 60, 10, 5}, CHIP_PLAYER);
  ASSERT_NE(hit.chip, nullptr);
  EXPECT_EQ(hit.chip->column, 7);
  EXPECT_FLOAT_EQ(hit.pushOutX, 5);  // dx = -25 -> -25 + 30
  // No hit leaves the push-outs alone.
  hit.pushOutX = 123;
  map->CollideBoxWithMap(hit, {100, 60, 5, 5}, CHIP_PLAYER);
  EXPECT_EQ(hit.chip, nullptr);
  EXPECT_EQ(hit.pushOutX, 123);
}

TEST_F(TileCollision, PointsTestTheirCell) {
  struct Case {
    std::string name;
    float x, y;
    std::optional<Cell> hit;
  };
  const Case cases[] = {
      {"in a wall", 10, 50, Cell{0, 1}},
      {"on its left edge", 0, 40, Cell{0, 1}},
      {"just left of x = 0", -0.5f, 50, Cell{7, 1}},
      {"a turn on", 330, 50, Cell{0, 1}},
      {"y = -10 tests row 0", 90, -10, Cell{2, 0}},
      {"y = -40 is outside", 90, -40, std::nullopt},
      {"past the last row", 170, 160, std::nullopt},
      {"last row", 170, 159.9f, Cell{4, 3}},
      {"empty cell", 50, 10, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Point(c.x, c.y), c.hit) << c.name;

  MapHit hit;
  map->QueryMapAtPoint(hit, 165, 110, CHIP_PLAYER);
  ASSERT_NE(hit.chip, nullptr);
  EXPECT_FLOAT_EQ(hit.pushOutX, -5);  // onto x = 160
  EXPECT_FLOAT_EQ(hit.pushOutY, 10);  // onto y = 120
}

TEST_F(TileCollision, RoundingAtTheSeamStaysInsideTheGrid) {
  // A tiny negative x wraps to exactly the circumference in single precision;
  // on a full 128-column ring that must still name the last column.
  MapFileRecord room = EmptyRoom(128, 2);
  CellAt(room, 127, 0) = {0, 1, 1, 0};
  CellAt(room, 0, 1) = {0, 1, 1, 0};
  ASSERT_TRUE(maptest::LoadRecord(*map, room));
  ASSERT_EQ(-1e-6f + 5120.0f, 5120.0f);
  EXPECT_EQ(Point(-1e-6f, 10), (Cell{127, 0}));
  EXPECT_EQ(Box({-1e-6f + 20 - 0.01f, 10, 20, 5}), (Cell{127, 0}));
  EXPECT_EQ(Point(-1e-6f, 50), std::nullopt);
}

TEST_F(TileCollision, UnusableCoordinatesMeetNothing) {
  for (float bad : {NAN, INFINITY, -INFINITY}) {
    EXPECT_EQ(Box({bad, 60, 5, 5}), std::nullopt);
    EXPECT_EQ(Box({20, bad, 5, 5}), std::nullopt);
    EXPECT_EQ(Box({20, 60, bad, 5}), std::nullopt);
    EXPECT_EQ(Point(bad, 60), std::nullopt);
    EXPECT_EQ(Point(20, bad), std::nullopt);
  }
  // A far x wraps onto some column; what matters is that it returns.
  Point(1e30f, 60);
  Box({-1e30f, 60, 5, 5});
  auto empty = std::make_unique<MAP_DATA>();
  MapHit hit;
  EXPECT_EQ(empty->QueryMapAtPoint(hit, 10, 10, 0xffff).chip, nullptr) << "no room loaded";
  EXPECT_EQ(empty->CollideBoxWithMap(hit, {10, 10, 5, 5}, 0xffff).chip, nullptr);
}

}  // namespace
