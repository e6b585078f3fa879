#pragma once
// Bosses and guardians in an arena shaped like the upper part of room 118:
// 40 columns, open from row 0 to row 11, floor from row 12 down to the last
// row (15) except for a gap in columns 10-12, which is open to the bottom.
// A pillar stands in column 5 on rows 2-11. The enemy fixture's stepping,
// player body and test attacks serve here too.
#include <cstdint>
#include <set>

#include "core/world/obj_table.h"
#include "objects/obj_door.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {

constexpr int32_t kArenaColumns = 40;
constexpr int32_t kArenaRows = 16;
constexpr int32_t kArenaFloorRow = 12;
constexpr int32_t kGapFirstColumn = 10;
constexpr int32_t kGapLastColumn = 12;
constexpr int32_t kPillarColumn = 5;
constexpr float kArenaFloorTop = kArenaFloorRow * 40;
// Where a standing player's body is (his box's half height is 34).
constexpr float kStandingY = kArenaFloorTop - 34;

using test::CountNew;

class BossTest : public enemytest::EnemyTest {
 protected:
  void SetUp() override;

  // Three open doors standing on the floor at columns 2, 20 and 37, as the
  // room's set-up writes them into a fight.
  void PlaceDoors(std::array<ObjRef, 4>& into);
  OBJ_DOOR* door(int i) const { return doors_[static_cast<size_t>(i)].getAs<OBJ_DOOR>(); }

 private:
  std::array<ObjRef, 3> doors_;
};

}  // namespace bosstest
