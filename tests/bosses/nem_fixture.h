#pragma once
// The tree boss in an arena shaped like the battle map: 50 columns round,
// open from the ring's centre out to a platform row at row 42 (its top at y
// 1680) and a floor at the last row, 71. The player stands on the platform
// facing right, and the core is made beside him as the battle's director
// makes it.
#include <cstdint>
#include <vector>

#include "bosses/nem/nem.h"
#include "bosses/nem/nem_child.h"
#include "tests/enemies/enemy_fixture.h"

namespace bosstest {

constexpr int32_t kNemColumns = 50;
constexpr int32_t kNemRows = 72;
constexpr int32_t kNemPlatformRow = 42;
constexpr float kNemStandingY = kNemPlatformRow * 40 - 34;
constexpr float kNemPlayerX = 1000;

class NemTest : public enemytest::EnemyTest {
 protected:
  void SetUp() override;

  // The player's body and picture at a world point.
  void PutPlayer(float worldX, float worldY);
  // The core made beside the player; null when it could not be.
  BOSS_NEM* SpawnCore();
  // Steps until the core fights with its whole tree grown and firing (the
  // roots 120 frames old).
  void GrowTree();
  // The living nodes in table order.
  static std::vector<BOSS_NEM_CHILD*> Nodes();
  // The nodes of one depth, in table order.
  static std::vector<BOSS_NEM_CHILD*> NodesAt(int32_t depth);

  BOSS_NEM* core = nullptr;
};

}  // namespace bosstest
