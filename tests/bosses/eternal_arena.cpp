#include "tests/bosses/eternal_arena.h"

#include <string>
#include <vector>

#include "core/map/map_data.h"
#include "engine/sprite.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/support/map_fixture.h"

namespace bosstest {

void EternalTest::SetUp() {
  EnemyTest::SetUp();
  std::vector<std::string> rows;
  for (int32_t r = 0; r < kEternalRows; ++r) {
    std::string row(kEternalColumns, '.');
    const bool solidRow = r == kCeilingRow || r >= kEternalFloorRow;
    for (int32_t c = 0; c < kEternalColumns; ++c) {
      const bool shaft = c >= kShaftFirstColumn && c <= kShaftLastColumn;
      if (solidRow && !shaft) row[static_cast<size_t>(c)] = '#';
      if (!solidRow && r > kCeilingRow && r < kEternalFloorRow && (c == 4 || c == 36))
        row[static_cast<size_t>(c)] = '#';
    }
    rows.push_back(row);
  }
  maptest::RecordedHooks noPictures;
  ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::RoomFromRows(rows)));
  PutPlayer(kEternalColumns * 20, -400);
}

void EternalTest::PutPlayer(float worldX, float worldY) {
  PutPlayerBody(worldX, worldY);
  nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  picture.pos = nobra::SpritePool[kPlayerBody].pos;
}

void EternalTest::PlaceDoors(std::array<ObjRef, 4>& into) {
  const float columns[] = {2, 38};
  for (size_t i = 0; i < doors_.size(); ++i) {
    OBJ_DOOR* d = SpawnObject<OBJ_DOOR>(columns[i], static_cast<float>(kEternalFloorRow - 1), 1, 101, 20.0f, 10.0f,
                                        static_cast<int32_t>(i), 1);
    doors_[i] = ObjRef::Of(d);
    into[i] = doors_[i];
  }
}

int EternalTest::doorState(int i) const {
  const OBJ_DOOR* d = doors_[static_cast<size_t>(i)].getAs<OBJ_DOOR>();
  return d ? d->state : -1;
}

}  // namespace bosstest
