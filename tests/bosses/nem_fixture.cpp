#include "tests/bosses/nem_fixture.h"

#include <string>

#include "core/map/map_data.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/support/map_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {

void NemTest::SetUp() {
  EnemyTest::SetUp();
  std::vector<std::string> rows;
  for (int32_t r = 0; r < kNemRows; ++r)
    rows.emplace_back(kNemColumns, r == kNemPlatformRow ? '-' : r == kNemRows - 1 ? '#' : '.');
  maptest::RecordedHooks noPictures;
  ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::RoomFromRows(rows)));
  PutPlayer(kNemPlayerX, kNemStandingY);
  gamePlayer.moveFlags = 0;
}

void NemTest::PutPlayer(float worldX, float worldY) {
  PutPlayerBody(worldX, worldY);
  nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  picture.active = 1;
  picture.pos = nobra::SpritePool[kPlayerBody].pos;
  const float s = gameMap.ProjectToRing(worldX, worldY).scale;
  picture.scale = {s, s};
}

BOSS_NEM* NemTest::SpawnCore() {
  core = SpawnObject<BOSS_NEM>();
  return core;
}

void NemTest::GrowTree() {
  if (!core) SpawnCore();
  ASSERT_NE(core, nullptr);
  // 181 frames of appearance, then the roots finish theirs 120 frames after
  // they were made.
  Step(181 + 60);
  ASSERT_EQ(core->fightPhase, kNemFighting);
}

std::vector<BOSS_NEM_CHILD*> NemTest::Nodes() { return test::FindObjects<BOSS_NEM_CHILD>(); }

std::vector<BOSS_NEM_CHILD*> NemTest::NodesAt(int32_t depth) {
  std::vector<BOSS_NEM_CHILD*> found;
  for (BOSS_NEM_CHILD* n : Nodes())
    if (n->depth == depth) found.push_back(n);
  return found;
}

}  // namespace bosstest
