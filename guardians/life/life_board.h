#pragma once
// OBJ_LIFEGAME: the Life board of room 303, 57 columns by 17 rows of 20-pixel
// cells running birth on 3 and survival on 2 or 3, one generation every 8th
// world update. Live cells are harmful glowing points; with pickup 43 taken
// the whole board glows pale and hurts nobody.
//
// The cells (OBJ_LIFEGAME_CELL) are members of the board, column-major
// (cell c * 17 + r, row 0 on top); the board runs their updates and contact
// tests. A writer makes a cell alive with BirthCell: the next cell update
// gives it its sprite. A cell born while the pool is full lives on in the
// automaton without a sprite, so it is neither drawn nor touched.
//
// The start pattern is built in, or in the time-stopped room read from
// "data/map/l3.lbd" (ReadLifePattern: outside bytes, checked).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/world/obj_status.h"
#include "guardians/life/life_rule.h"

constexpr int32_t kLifeColumns = 57;
constexpr int32_t kLifeRows = 17;
constexpr int32_t kLifeCellCount = kLifeColumns * kLifeRows;
constexpr float kLifeCellSize = 20;
constexpr int32_t kLifeGenerationPeriod = 8;

// The pattern file: a 16-byte header (width, height, first column, first
// row, 12 unused bytes), then the cells one bit each, least significant bit
// first, row by row with no padding. At most 512 bytes of it are kept.
constexpr const char* kLifePatternPath = "data/map/l3.lbd";
constexpr size_t kLifePatternHeaderBytes = 16;
constexpr size_t kLifePatternBufferBytes = 512;

constexpr int32_t LifeCellIndex(int32_t column, int32_t row) { return column * kLifeRows + row; }

// The automaton's flags, column-major as the cells.
using LifeCellFlags = std::array<uint8_t, kLifeCellCount>;

// The board the file's bytes describe: every flag written. A file shorter
// than its header gives an empty board; bits past the bytes given, or past
// the 512 kept, count as dead; cells outside the board are skipped but
// their bits still counted.
void ReadLifePattern(std::span<const uint8_t> file, LifeCellFlags& alive);

// The same from a file: what the first 512 bytes of it describe; false
// (every flag 0) when it cannot be opened.
bool ReadLifePatternFile(std::string_view gamePath, LifeCellFlags& alive);

// The built-in pattern of the room while time flows: blocks along both
// sides and eight gliders.
void FillBuiltInLifePattern(LifeCellFlags& alive);

// Cell states.
constexpr int32_t kLifeCellIdle = 0;
constexpr int32_t kLifeCellBorn = 1;  // needs its sprite
constexpr int32_t kLifeCellLive = 2;
constexpr int32_t kLifeCellDied = 3;  // must drop its sprite

class OBJ_LIFEGAME_CELL : public ESHOT_OBJ {
 public:
  OBJ_LIFEGAME_CELL();
  // `alive` is the automaton's flag here, not the object's life: cells are
  // never in OBJ_TABLE.
  void Update() override;
  void TestContacts() override;
};

class OBJ_LIFEGAME : public ESHOT_OBJ {
 public:
  OBJ_LIFEGAME(float tileX, float tileY);
  void Update() override;
  void TestContacts() override;

  // Clears every cell, then reads the pattern file; false (board empty)
  // when the file cannot be opened.
  bool LoadLifePattern(std::string_view gamePath);
  // One synchronous generation, whatever the play time.
  void RunGeneration();
  // A writer's birth: alive, and a fresh sprite at the next cell update even
  // when it was alive already. Cells off the board are ignored.
  void BirthCell(int32_t column, int32_t row);
  OBJ_LIFEGAME_CELL& cell(int32_t column, int32_t row) { return cells[LifeCellIndex(column, row)]; }
  // World centre of a board cell.
  float CellX(int32_t column) const { return x + static_cast<float>(column) * kLifeCellSize + kLifeCellSize / 2; }
  float CellY(int32_t row) const { return y + static_cast<float>(row) * kLifeCellSize + kLifeCellSize / 2; }

  std::array<OBJ_LIFEGAME_CELL, kLifeCellCount> cells;
  LifeSnapshot<kLifeColumns, kLifeRows> snapshot;

 private:
  void ApplyFlags(const LifeCellFlags& alive);
};

// Where the room places the board (tile (0, 7)); writers fall back on it
// when the board is gone.
constexpr float kLifeBoardTileX = 0;
constexpr float kLifeBoardTileY = 7;
constexpr float LifeBoardX(float tileX) { return tileX * 40; }
constexpr float LifeBoardY(float tileY) { return tileY * 40 + 5; }
