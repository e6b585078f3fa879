/*
 * Sets up the small room the observer tests share: an empty map with one row of floor, loaded
 * before the observer's sprites are defined, and the player's body kept high above the room until
 * a test moves it.
 */
#include "tests/bosses/observer_fixture.h"

#include "core/map/map_data.h"
#include "core/map/map_hooks.h"
#include "tests/support/map_fixture.h"

namespace observertest {

void ObserverTest::SetUp() {
  EnemyTest::SetUp();
  MapFileRecord room = maptest::EmptyRoom(kRoomColumns, kRoomRows);
  for (int32_t c = 0; c < kRoomColumns; ++c) maptest::CellAt(room, c, kFloorRow) = MapCell{0, 1, 1, 0};
  maptest::RecordedHooks noPictures;
  ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
  DefineObserverSprites();
  PutPlayerBody(kRoomColumns * 20, -400);
}

BOSS_OBSERVER* ObserverTest::MakeObserver() {
  return SpawnObject<BOSS_OBSERVER>(kObserverTileX, kObserverTileY, ObjRef());
}

void ObserverTest::PlayerBeside(const BOSS_OBSERVER& o, float dx) { PutPlayerBody(o.x + dx, kStandingY); }

}  // namespace observertest
