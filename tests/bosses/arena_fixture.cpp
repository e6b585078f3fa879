#include "tests/bosses/arena_fixture.h"

#include "core/map/map_data.h"
#include "engine/sprite.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/support/map_fixture.h"

namespace bosstest {

void ArenaTest::LoadArena(const MapFileRecord& room) {
  maptest::RecordedHooks noPictures;
  ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
  PutPlayer(static_cast<float>(room.columns) * 20, -400);
}

void ArenaTest::PutPlayer(float worldX, float worldY) {
  PutPlayerBody(worldX, worldY);
  nobra::SpritePool[kPlayerPicture].pos = nobra::SpritePool[kPlayerBody].pos;
}

void ArenaTest::PlaceDoors(FightFrame& fight, float column0, float column1, float row) {
  const float columns[] = {column0, column1};
  for (size_t i = 0; i < doors.size(); ++i) {
    OBJ_DOOR* d = SpawnObject<OBJ_DOOR>(columns[i], row, 1, 101, 20.0f, 10.0f, static_cast<int32_t>(i),
                                        static_cast<uint8_t>(i == 0 ? 1 : 0));
    doors[i] = ObjRef::Of(d);
    fight.doorObjects[i] = doors[i];
  }
}

int ArenaTest::doorState(int i) const {
  const auto* d = doors[static_cast<size_t>(i)].getAs<OBJ_DOOR>();
  return d ? d->state : -1;
}

}  // namespace bosstest
