#pragma once
// The machinery's arena, shaped like room 407: 48 columns round (the Life
// grid's 96 cells of 20 pixels wrap exactly), open from the top down to the
// floor on row 14 (y 560), which runs round the whole ring. The machinery
// hangs at tile (25, 11); its teleport heights 140, 300 and 460 and the
// builders' start at 140 are open air. The room's pictures are cut as the
// machinery cuts them.
#include <array>
#include <cstdint>

#include "core/world/obj_table.h"
#include "tests/bosses/arena_fixture.h"

namespace bosstest {

constexpr int32_t kMachineryColumns = 48;
constexpr int32_t kMachineryRows = 16;
constexpr int32_t kMachineryFloorRow = 14;
constexpr float kMachineryFloorTop = kMachineryFloorRow * 40;
constexpr float kMachineryStandingY = kMachineryFloorTop - 34;
constexpr float kMachineryTileX = 25;
constexpr float kMachineryTileY = 11;
constexpr float kMachineryX = kMachineryTileX * 40 + 20;
constexpr float kMachineryY = kMachineryTileY * 40 + 20;

class MachineryTest : public ArenaTest {
 protected:
  void SetUp() override;

  // Two open doors on the floor at columns 2 and 45, written into a fight.
  void PlaceDoors(std::array<ObjRef, 4>& into) { ArenaTest::PlaceDoors(into, kMachineryFloorRow - 1, {2, 45}); }
};

}  // namespace bosstest
