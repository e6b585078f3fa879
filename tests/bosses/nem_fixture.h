#pragma once
// The tree boss in the final fight's arena (morve_arena.h: the battle map's
// 50 columns, open to a platform at row 42), before the battle's stage byte
// has moved: the player stands on the platform facing right, and the core is
// made beside him as the battle's director makes it.
#include <cstdint>
#include <vector>

#include "bosses/nem/nem.h"
#include "bosses/nem/nem_child.h"
#include "tests/bosses/morve_arena.h"

namespace bosstest {

constexpr float kNemStandingY = kMorveStandingY;
constexpr float kNemPlayerX = kMorvePlayerX;

class NemTest : public MorveTest {
 protected:
  void SetUp() override;

  // The core made beside the player; null when it could not be.
  BOSS_NEM* SpawnCore();
  // Steps until the core fights with its whole tree grown and about to fire
  // (the roots 120 frames old).
  void GrowTree();
  // The living nodes in table order.
  static std::vector<BOSS_NEM_CHILD*> Nodes();
  // The nodes of one depth, in table order.
  static std::vector<BOSS_NEM_CHILD*> NodesAt(int32_t depth);

  BOSS_NEM* core = nullptr;
};

}  // namespace bosstest
