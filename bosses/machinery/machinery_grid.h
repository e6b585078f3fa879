#pragma once
// The machinery's Life grid: 96 columns by 22 rows of 20-pixel cells laid
// round the ring from x 0 and y 80, which the machinery wakes once both its
// guardians have fallen. Its state word: 254 idle as built; 1 spreading
// (every second frame each live cell wakes its four neighbours, for 180
// frames, after which every cell is cleared and the state becomes 2); 2 one
// generation of B3/S23 every 30 frames; 255 frozen. Live cells hurt the
// player; the player's attacks kill the cells they touch.
//
// The cells are members of the board, column-major (cell c * 22 + r), never
// in OBJ_TABLE; the board runs their updates and contact tests. A writer
// marks a cell live with a command (1 born: a fresh sprite, 4 flash: a
// flash and no sprite); the cell carries the command out at its next
// update.
//
// The seeds (BOSS_MACHINERY_LIFEGAME_CREATER) fly a curved path for 300
// frames and mark the 3 x 3 cells under them; they hold the board as a
// handle and mark nothing once it is gone or frozen.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "guardians/life/life_rule.h"

constexpr int32_t kGridColumns = 96;
constexpr int32_t kGridRows = 22;
constexpr int32_t kGridCellCount = kGridColumns * kGridRows;
constexpr float kGridCellSize = 20;
constexpr float kGridTop = 80;  // the board's y

// The board's state word.
constexpr int32_t kGridIdle = 254;
constexpr int32_t kGridSpreading = 1;
constexpr int32_t kGridRunning = 2;
constexpr int32_t kGridFrozen = 255;
constexpr int32_t kGridSpreadFrames = 180;
constexpr int32_t kGridGenerationPeriod = 30;
constexpr int32_t kGridGenerationFrame = 10;

// A cell's pending command (its state word).
constexpr int32_t kCellNoCommand = 0;
constexpr int32_t kCellBorn = 1;
constexpr int32_t kCellLiving = 2;
constexpr int32_t kCellDies = 3;
constexpr int32_t kCellFlash = 4;

constexpr int32_t GridCellIndex(int32_t column, int32_t row) { return column * kGridRows + row; }

class BOSS_MACHINERY_LIFEGAME_CELL : public ESHOT_OBJ {
 public:
  BOSS_MACHINERY_LIFEGAME_CELL();
  // `alive` is the cell's live flag here, not the object's life.
  void Update() override;
  // The player's body or an attack that touches it kills it.
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

 private:
  void Born();
  void SpawnParticle() const;
};

class BOSS_MACHINERY_LIFEGAME : public OBJ_STATUS {
 public:
  BOSS_MACHINERY_LIFEGAME();
  void Update() override;
  void TestContacts() override;

  BOSS_MACHINERY_LIFEGAME_CELL& cell(int32_t column, int32_t row) { return cells[GridCellIndex(column, row)]; }
  // A writer's mark: the cell live with the command. Cells off the board are
  // skipped.
  void MarkCell(int32_t column, int32_t row, int32_t command);

  std::array<BOSS_MACHINERY_LIFEGAME_CELL, kGridCellCount> cells;

 private:
  void TakeSnapshot();
  void Spread();
  void RunGeneration();

  LifeSnapshot<kGridColumns, kGridRows> snapshot_;
};

class BOSS_MACHINERY_LIFEGAME_CREATER : public ESHOT_OBJ {
 public:
  static constexpr int32_t kLifeFrames = 300;

  // At a point of the ring plane, heading along angle and turning by spin a
  // frame.
  BOSS_MACHINERY_LIFEGAME_CREATER(float screenX, float screenY, float angle, float spin, ObjRef grid);
  void Update() override;
  void TestContacts() override;

  ObjRef grid;

 private:
  void SpawnAfterimages(float s) const;
  void MarkCells(BOSS_MACHINERY_LIFEGAME& board) const;
};
