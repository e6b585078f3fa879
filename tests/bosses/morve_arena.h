#pragma once
// The final fight in an arena shaped like the battle map: 50 columns round,
// open from the ring's centre out to a platform row at row 42 (its top at y
// 1680) and a floor at the last row, 71. The player stands on the platform;
// the boss is put near him. The enemy fixture's stepping, player body and
// test attacks serve here too.
#include <cstdint>

#include "bosses/morve/morve.h"
#include "core/world/obj_table.h"
#include "tests/enemies/enemy_fixture.h"

namespace bosstest {

constexpr int32_t kMorveColumns = 50;
constexpr int32_t kMorveRows = 72;
constexpr int32_t kMorvePlatformRow = 42;
constexpr float kMorveCircumference = kMorveColumns * 40;
constexpr float kMorveStandingY = kMorvePlatformRow * 40 - 34;
constexpr float kMorvePlayerX = 1000;

class MorveTest : public enemytest::EnemyTest {
 protected:
  void SetUp() override;

  // The player's body and picture at a world point, as large as his own
  // update makes them there.
  void PutPlayer(float worldX, float worldY);
  // The boss made as the battle's director makes it (stage 3), then put at a
  // world point and placed there by one frame. It runs no phase (a phase
  // number it has none of) unless a test gives it one.
  BOSS_MORVE* SpawnBoss(float worldX = kMorvePlayerX + 120, float worldY = kMorveStandingY - 60);
  static constexpr uint8_t kNoPhase = 255;
  // A player attack of the kind on the boss's hit circle for one frame, with
  // the boss open to hits; the life it lost.
  int32_t Strike(BOSS_MORVE& boss, int32_t kind, int32_t power, int32_t rehit = 10);
};

}  // namespace bosstest
