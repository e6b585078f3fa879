/*
 * Builds the room tile by tile as text rows, '#' for solid and '.' for open, then loads it and
 * parks the player above the map.
 */
#include "tests/bosses/eternal_arena.h"

#include <string>
#include <vector>

namespace bosstest {

void EternalTest::SetUp() {
  EnemyTest::SetUp();
  std::vector<std::string> rows;
  for (int32_t r = 0; r < kEternalRows; ++r) {
    std::string row(kEternalColumns, '.');
    const bool solidRow = r == kCeilingRow || r >= kEternalFloorRow;
    for (int32_t c = 0; c < kEternalColumns; ++c) {
      const bool shaft = c >= kShaftFirstColumn && c <= kShaftLastColumn;
      if (solidRow && !shaft) row[static_cast<size_t>(c)] = '#';
      if (!solidRow && r > kCeilingRow && r < kEternalFloorRow && (c == 4 || c == 36))
        row[static_cast<size_t>(c)] = '#';
    }
    rows.push_back(row);
  }
  LoadArena(rows);
  // x 800 is the middle of the room's 1600 pixels; y -400 is above its top row.
  PutPlayer(kEternalColumns * 20, -400);
}

}  // namespace bosstest
