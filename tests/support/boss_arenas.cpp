/*
 * Builds each arena as a list of equally long text rows, top row first. A row is filled with one
 * character by its number, then single columns are overwritten where they differ. The floor rows
 * and side walls come from the header's constants, so changing one there moves the chips too.
 */
#include "tests/support/boss_arenas.h"

namespace test {

namespace {

// Rows of one character each: solid walls, open air or a row's own text.
std::string Row(int32_t columns, char fill) { return std::string(static_cast<size_t>(columns), fill); }

}  // namespace

std::vector<std::string> EaterArena() {
  constexpr int32_t kColumns = 30;
  std::vector<std::string> rows;
  rows.push_back(Row(kColumns, '#'));
  for (int32_t r = 1; r < kEaterArenaFloorRow; ++r) {
    std::string row = Row(kColumns, '.');
    if (r == kEaterArenaBlockRow)
      for (int32_t c = 3; c <= 8; ++c) row[static_cast<size_t>(c)] = 'B';
    rows.push_back(row);
  }
  std::string floor = Row(kColumns, '#');
  for (int32_t c = 14; c <= 26; ++c) floor[static_cast<size_t>(c)] = 'B';
  rows.push_back(floor);
  rows.push_back(Row(kColumns, '#'));
  return rows;
}

std::vector<std::string> FlowerArena() {
  constexpr int32_t kColumns = 30;
  constexpr int32_t kRows = 14;
  std::vector<std::string> rows;
  // With the floor at row 12 of 14, rows 1 to 11 are open and rows 12 and 13 solid.
  for (int32_t r = 0; r < kRows; ++r) rows.push_back(Row(kColumns, r == 0 || r >= kFlowerArenaFloorRow ? '#' : '.'));
  return rows;
}

std::vector<std::string> SnakeArena() {
  constexpr int32_t kColumns = 42;
  constexpr int32_t kRows = 20;
  std::vector<std::string> rows;
  for (int32_t r = 0; r < kRows; ++r) rows.push_back(Row(kColumns, r < 2 || r >= kSnakeArenaFloorRow ? '#' : '.'));
  return rows;
}

std::vector<std::string> TzsArena() {
  constexpr int32_t kColumns = 40;
  constexpr int32_t kRows = 20;
  std::vector<std::string> rows;
  for (int32_t r = 0; r < kRows; ++r) {
    std::string row = Row(kColumns, r < 2 || r >= kTzsArenaFloorRow ? '#' : '.');
    // Ceiling and floor rows hold this character already, so no row needs a special case.
    row[kTzsArenaLeftWall] = row[kTzsArenaRightWall] = '#';
    rows.push_back(row);
  }
  return rows;
}

}  // namespace test
