#pragma once
// The eternal's arena, shaped as its fight needs: 40 columns and 20 rows, a
// ceiling on row 2 and a floor from row 16 down, both open in columns 28-30
// (a shaft from above the map to below it), and pillars in columns 4 and 36
// between them. Swords stick in the ceiling above the middle height y 400
// and in the floor below it; the knights orbit at y 560 (row 14), above the
// floor, after rising from 680 (row 17) inside it.
#include <cstdint>

#include <array>
#include "core/world/obj_table.h"
#include "tests/bosses/arena_fixture.h"

namespace bosstest {

constexpr int32_t kEternalColumns = 40;
constexpr int32_t kEternalRows = 20;
constexpr int32_t kCeilingRow = 2;
constexpr int32_t kEternalFloorRow = 16;
constexpr int32_t kShaftFirstColumn = 28;
constexpr int32_t kShaftLastColumn = 30;
constexpr float kCeilingBottom = (kCeilingRow + 1) * 40;
constexpr float kEternalFloorTop = kEternalFloorRow * 40;
constexpr float kEternalStandingY = kEternalFloorTop - 34;
// The guardian's tile and its centre.
constexpr float kEternalTileX = 20;
constexpr float kEternalTileY = 10;
constexpr float kEternalX = kEternalTileX * 40 + 20;
constexpr float kEternalY = kEternalTileY * 40 + 20;

class EternalTest : public ArenaTest {
 protected:
  void SetUp() override;

  // Two open doors on the floor at columns 2 and 38, written into the fight.
  void PlaceDoors(std::array<ObjRef, 4>& into) { ArenaTest::PlaceDoors(into, kEternalFloorRow - 1, {2, 38}); }
};

}  // namespace bosstest
