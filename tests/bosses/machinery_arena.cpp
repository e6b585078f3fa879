/*
 * Builds the machinery tests' arena on top of the enemy fixture: open tiles over a solid floor,
 * sprites defined, the player parked high above.
 */
#include "tests/bosses/machinery_arena.h"

#include <string>
#include <vector>

#include "bosses/machinery/machinery_parts.h"

namespace bosstest {

void MachineryTest::SetUp() {
  EnemyTest::SetUp();
  std::vector<std::string> rows;
  for (int32_t r = 0; r < kMachineryRows; ++r)
    rows.emplace_back(kMachineryColumns, r >= kMachineryFloorRow ? '#' : '.');
  LoadArena(rows);
  DefineMachinerySprites();
  PutPlayer(kMachineryColumns * 20, -400);
}

}  // namespace bosstest
