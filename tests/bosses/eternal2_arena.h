#pragma once
// The ice swordsman's arena, shaped as its fight assumes: 36 columns and 15
// rows, a ceiling of rows 0-4 (down to y 200) and a floor from row 11 (y
// 440) down, both whole around the ring. The boss floats at tile (35, 8),
// y 340; the player stands on the floor at y 406. The enemy fixture's
// stepping, player body and test attacks serve here too.
#include <array>
#include <cstdint>

#include "bosses/eternal2/eternal2.h"
#include "core/world/obj_table.h"
#include "tests/enemies/enemy_fixture.h"

namespace bosstest {

constexpr int32_t kE2Columns = 36;
constexpr int32_t kE2Rows = 15;
constexpr int32_t kE2CeilingRows = 5;
constexpr int32_t kE2FloorRow = 11;
constexpr float kE2CeilingBottom = kE2CeilingRows * 40;
constexpr float kE2FloorTop = kE2FloorRow * 40;
constexpr float kE2StandingY = kE2FloorTop - 34;
constexpr float kE2TileX = 35;
constexpr float kE2TileY = 8;
constexpr float kE2X = kE2TileX * 40 + 20;
constexpr float kE2Y = kE2TileY * 40 + 20;

class Eternal2Test : public enemytest::EnemyTest {
 protected:
  void SetUp() override;

  // The player's body and picture at a world point.
  void PutPlayer(float worldX, float worldY);
  // The boss at its tile with two open doors on the floor written into it.
  BOSS_ETERNAL2* SpawnBoss();
  // The boss with the whole intro run, the player standing `offset` to its
  // side; the talks are closed as they come.
  BOSS_ETERNAL2* InFight(float offset = -150);
  // A hit of the kind and power now, its cooldown run out afterwards.
  void Strike(BOSS_ETERNAL2* boss, int32_t kind, int32_t power);
  int doorState(int i) const;

 private:
  std::array<ObjRef, 2> doors_;
};

}  // namespace bosstest
