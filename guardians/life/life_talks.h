#pragma once
// The Life room while time flows: ENE_LIFEGAME, a peaceful figure standing
// on the board who talks when the player reaches it, and the two seeds
// (ENE_LIFEGAME_CREATER) its last talk leaves on the board. A seed pulses
// until the melee slash strikes it, then writes a glider into the board and
// pulses again; the gliders break the board's patterns open.
//
// Both hold the board as a handle: with the board gone (never made, or its
// slot reused) a seed writes nothing, and positions fall back on the place
// the room gives the board.
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

constexpr int32_t kDefLifeFigure = 370;

// Cuts the character from the enemy picture.
void DefineLifeFigureSprite();

class OBJ_LIFEGAME;

class ENE_LIFEGAME : public OBJ_STATUS {
 public:
  static constexpr int32_t kStateWaiting = 0;
  static constexpr int32_t kStateTalked = 1;
  static constexpr int32_t kStateLeaving = 2;

  // At a board cell; the room uses (56, 14). With the seeds already placed
  // (save byte 73) the figure is made dead and places them at once.
  ENE_LIFEGAME(float cellColumn, float cellRow, ObjRef board);
  void Update() override;

  ObjRef board;

 private:
  void StartTalk(float dx);
  void PlaceSeeds() const;
};

class ENE_LIFEGAME_CREATER : public OBJ_STATUS {
 public:
  static constexpr int32_t kStatePulsing = 0;
  static constexpr int32_t kStateFinishing = 255;

  // mode 0-3: which glider it writes (see WriteLifeGlider).
  ENE_LIFEGAME_CREATER(int32_t cellColumn, int32_t cellRow, ObjRef board, int32_t mode);
  void Update() override;
  // Only the melee slash sets it off.
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  int32_t cellColumn;
  int32_t cellRow;
  ObjRef board;
  int32_t mode;

 private:
  void SpawnConvergingRing() const;
  void SpawnExpandingRing() const;
};

// Writes the glider of a mode relative to cell (c, r): every cell of it is
// (re)born whatever it held. Modes travel toward (+c, +r), (+c, -r),
// (-c, -r), (-c, +r); another mode writes nothing.
void WriteLifeGlider(OBJ_LIFEGAME& board, int32_t column, int32_t row, int32_t mode);

// The world centre of a board cell, on the board the handle holds or, when
// it is gone, where the room places it.
struct LifeCellPoint {
  float x, y;
};
LifeCellPoint LifeCellCentre(const ObjRef& board, float column, float row);
