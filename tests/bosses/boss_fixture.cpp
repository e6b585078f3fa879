/*
 * Builds the shared boss arena in an empty room record, loads it as the current map, and hands
 * three floor doors to the fight while keeping references for the door accessor.
 */
#include "tests/bosses/boss_fixture.h"

#include "core/map/map_data.h"
#include "core/map/map_hooks.h"
#include "tests/support/map_fixture.h"

namespace bosstest {

void BossTest::SetUp() {
  EnemyTest::SetUp();
  MapFileRecord room = maptest::EmptyRoom(kArenaColumns, kArenaRows);
  const MapCell solid{0, 1, 1, 0};
  for (int32_t c = 0; c < kArenaColumns; ++c)
    for (int32_t r = kArenaFloorRow; r < kArenaRows; ++r)
      if (c < kGapFirstColumn || c > kGapLastColumn) maptest::CellAt(room, c, r) = solid;
  // Rows 0 and 1 stay open above the pillar.
  for (int32_t r = 2; r < kArenaFloorRow; ++r) maptest::CellAt(room, kPillarColumn, r) = solid;
  maptest::RecordedHooks noPictures;
  ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
  // Mid-arena but 400 pixels above the top row, until a test places him.
  PutPlayerBody(kArenaColumns * 20, -400);
}

void BossTest::PlaceDoors(std::array<ObjRef, 4>& into) {
  const float columns[] = {2, 20, 37};
  for (size_t i = 0; i < doors_.size(); ++i) {
    OBJ_DOOR* d = SpawnObject<OBJ_DOOR>(columns[i], static_cast<float>(kArenaFloorRow - 1), 1, 101, 20.0f, 10.0f,
                                        static_cast<int32_t>(i), 1);
    doors_[i] = ObjRef::Of(d);
    into[i] = doors_[i];
  }
}

}  // namespace bosstest
