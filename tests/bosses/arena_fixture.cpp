/*
 * Loads an arena drawn in text rows, puts the player's body and picture on one point, and gives
 * the fight its open doors. The fixture keeps its own references to them, so doorState can answer
 * -1 once a door is gone.
 */
#include "tests/bosses/arena_fixture.h"

#include "core/map/map_data.h"
#include "engine/sprite.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/support/map_fixture.h"

namespace bosstest {

void ArenaTest::LoadArena(const std::vector<std::string>& rows) {
  maptest::RecordedHooks noPictures;
  ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::RoomFromRows(rows)));
}

void ArenaTest::PutPlayer(float worldX, float worldY) {
  PutPlayerBody(worldX, worldY);
  nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  picture.pos = nobra::SpritePool[kPlayerBody].pos;
}

void ArenaTest::PlaceDoors(std::array<ObjRef, 4>& into, float tileRow, std::initializer_list<float> columns) {
  size_t i = 0;
  for (float column : columns) {
    // Columns past the fourth are dropped, since both arrays hold four references.
    if (i == doors_.size()) break;
    OBJ_DOOR* d = SpawnObject<OBJ_DOOR>(column, tileRow, 1, 101, 20.0f, 10.0f, static_cast<int32_t>(i), 1);
    doors_[i] = ObjRef::Of(d);
    into[i] = doors_[i];
    ++i;
  }
}

int ArenaTest::doorState(int i) const {
  const OBJ_DOOR* d = doors_[static_cast<size_t>(i)].getAs<OBJ_DOOR>();
  return d ? d->state : -1;
}

}  // namespace bosstest
