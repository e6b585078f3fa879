/*
 * Builds the ice swordsman's arena and brings the boss to the point where a test begins. SetUp
 * loads the room and parks the player far off; SpawnBoss adds the boss and its doors, and InFight
 * builds on it, stepping through the intro. SpawnBoss keeps references to the doors, which
 * doorState reads, giving -1 when one yields no door.
 */
#include "tests/bosses/eternal2_arena.h"

#include <string>
#include <vector>

#include "core/map/map_data.h"
#include "core/story/story_text.h"
#include "engine/sprite.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/support/map_fixture.h"

namespace bosstest {

void Eternal2Test::SetUp() {
  EnemyTest::SetUp();
  std::vector<std::string> rows;
  for (int32_t r = 0; r < kE2Rows; ++r) {
    const bool solid = r < kE2CeilingRows || r >= kE2FloorRow;
    rows.emplace_back(kE2Columns, solid ? '#' : '.');
  }
  maptest::RecordedHooks noPictures;
  ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::RoomFromRows(rows)));
  // Far from the boss, standing.
  PutPlayer(kE2X - 600, kE2StandingY);
}

void Eternal2Test::PutPlayer(float worldX, float worldY) {
  PutPlayerBody(worldX, worldY);
  nobra::SpritePool[kPlayerPicture].pos = nobra::SpritePool[kPlayerBody].pos;
}

BOSS_ETERNAL2* Eternal2Test::SpawnBoss() {
  auto* boss = SpawnObject<BOSS_ETERNAL2>(kE2TileX, kE2TileY);
  EXPECT_NE(boss, nullptr);
  const float columns[] = {10, 30};
  for (size_t i = 0; i < doors_.size(); ++i) {
    auto* d = SpawnObject<OBJ_DOOR>(columns[i], static_cast<float>(kE2FloorRow - 1), uint8_t{1}, 312, 20.0f, 10.0f,
                                    static_cast<int32_t>(i), uint8_t{1});
    doors_[i] = ObjRef::Of(d);
    if (boss) boss->doorObjects[i] = doors_[i];
  }
  return boss;
}

BOSS_ETERNAL2* Eternal2Test::InFight(float offset) {
  BOSS_ETERNAL2* boss = SpawnBoss();
  PutPlayer(kE2X + offset, kE2StandingY);
  gamePlayer.jumpState = 0;
  gamePlayer.animState = 0;
  // Talks are closed after each step so that they cannot hold up the intro. The cap of 400 steps
  // turns a stuck intro into a failed check below instead of an endless loop.
  for (int i = 0; i < 400 && boss->state != kEternal2Fighting; ++i) {
    Step();
    EndStoryTalk();
  }
  EXPECT_EQ(boss->state, kEternal2Fighting);
  return boss;
}

void Eternal2Test::Strike(BOSS_ETERNAL2* boss, int32_t kind, int32_t power) {
  // Clearing the cooldown lets this blow land even right after another.
  boss->hitCooldown = 0;
  auto* attack = SpawnObject<enemytest::TestAttack>(kind, power, 1, boss->x, boss->y, 40.0f);
  Step();
  attack->alive = 0;
  Step();
}

int Eternal2Test::doorState(int i) const {
  const OBJ_DOOR* d = doors_[static_cast<size_t>(i)].getAs<OBJ_DOOR>();
  return d ? d->state : -1;
}

}  // namespace bosstest
