/*
 * Builds a closed arena and gives the core-fight tests short ways to drive it one frame at a time.
 * SetUp must load the map before a test spawns anything into it; Director then makes the boss and
 * its doors, and Enter jumps it to a chosen state. Strike and HurtAt each advance the world by a
 * frame and report the life lost, so they count towards a test's timing.
 */
#include "tests/bosses/morvecore_fixture.h"

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "engine/sprite.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/map_fixture.h"

namespace bosstest {

void MorvecoreTest::SetUp() {
  EnemyTest::SetUp();
  MapFileRecord room = maptest::EmptyRoom(kCoreArenaColumns, kCoreArenaRows);
  const MapCell solid{0, 1, 1, 0};
  for (int32_t c = 0; c < kCoreArenaColumns; ++c) {
    maptest::CellAt(room, c, 0) = solid;
    maptest::CellAt(room, c, kCoreArenaFloorRow) = solid;
  }
  maptest::RecordedHooks noPictures;
  ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
  PutPlayerBody(100, kCoreStandingY);
}

BOSS_MORVECORE* MorvecoreTest::Director(bool variant) {
  SaveData.byte(kSaveBytePowerOn) = variant ? 1 : 0;
  BOSS_MORVECORE* director = SpawnObject<BOSS_MORVECORE>();
  entry = ObjRef::Of(SpawnObject<OBJ_DOOR>(0.0f, 16.0f, uint8_t{0}, 503, 15.0f, 4.0f, 80, uint8_t{1}));
  exit = ObjRef::Of(SpawnObject<OBJ_DOOR>(18.0f, 16.0f, uint8_t{0}, 518, 2.0f, 5.0f, 117, uint8_t{0}));
  if (director) {
    director->entryDoor() = entry;
    director->exitDoor() = exit;
  }
  return director;
}

// Writes the two fields and nothing more: whatever the earlier states would have set up has not
// happened.
void MorvecoreTest::Enter(BOSS_MORVECORE& director, uint8_t state, int32_t count) {
  director.fightState = state;
  director.counter = count;
}

int32_t MorvecoreTest::Strike(BOSS_MORVECORE_CORE& core, int32_t kind, int32_t power) {
  const int32_t before = core.life;
  auto* attack = SpawnObject<enemytest::TestAttack>(kind, power, 10, core.x, core.y);
  Step();
  // Ended after its one frame, so it cannot strike again in later steps.
  if (attack) attack->alive = 0;
  return before - core.life;
}

int32_t MorvecoreTest::HurtAt(float worldX, float worldY, uint32_t word) {
  PutPlayerBody(worldX, worldY);
  nobra::SpritePool[kPlayerBody].collisionWord = word;
  nobra::SpritePool[kPlayerPicture].collisionWord = word;
  gamePlayer.hurtProbe.halfWidth = 10;
  gamePlayer.moveBox.halfWidth = 10;
  gamePlayer.moveBox.halfHeight = 34;
  // Refilled on each call, so losses never add up: a hit for 30 leaves 970 and returns 30.
  gamePlayer.life = 1000;
  Step();
  return 1000 - gamePlayer.life;
}

// Steps before it looks, so a state already reached still costs one frame.
bool MorvecoreTest::StepUntilState(const BOSS_MORVECORE& director, uint8_t state, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Step();
    if (director.fightState == state) return true;
  }
  return false;
}

}  // namespace bosstest
