#pragma once
// The cyan round's obelisks, dropped by the director onto the floor.
//
// BOSS_MORVECORE_C_OBERISK is a column of 24 stacked blocks of 20 pixels
// that widens into view for 20 frames, then falls until it lands (a hard
// landing shakes the screen). It can be stood on, crushes a player it falls
// into, and 359 frames after it became solid fires a volley of beams from
// every second block. The player's attacks break it from the bottom: each
// 300 points of damage break six blocks into debris
// (BOSS_MORVECORE_C_BLOCKCHIP), and the shorter column drops again. It
// fades away 420 frames after it became solid, or once the director leaves
// the cyan round.
//
// BOSS_MORVECORE_C_OBERISK_SHOT charges on its block for 60 frames (ending
// if its block breaks off or its obelisk goes), then flies straight until
// it meets the player, a player attack, a wall or its 300th frame.
#include <array>
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"

class BOSS_MORVECORE;

class BOSS_MORVECORE_C_OBERISK : public WithHitTimers<OBJ_FLOORBASE> {
 public:
  static constexpr int32_t kBlocks = 24;

  // (x, y) the world point of the column's top.
  BOSS_MORVECORE_C_OBERISK(float x, float y, BOSS_MORVECORE* director);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef director;
  float fallSpeed = 0;
  float baseX = 0, baseY = 0;
  int32_t blocks = kBlocks;
  // life is the damage left before the next break; counter the age, from
  // -20 (appearing) through 0-419 (solid) to 1000-1020 (fading); state 1
  // while solid.

 private:
  // Six blocks off the bottom, each into three chips; false once none is
  // left.
  bool Break();
  void SetBlockColour(int32_t block, nobra::ColorRGBA colour);
  void FireVolley();
};

class BOSS_MORVECORE_C_BLOCKCHIP : public OBJ_STATUS {
 public:
  BOSS_MORVECORE_C_BLOCKCHIP(float x, float y);
  void Update() override;

  float velocityX = 0, velocityY = 0;
};

class BOSS_MORVECORE_C_OBERISK_SHOT : public ESHOT_OBJ {
 public:
  // From its obelisk's top by the offsets; angle turns it from the ring's
  // angle there.
  BOSS_MORVECORE_C_OBERISK_SHOT(float offsetX, float offsetY, float angle, BOSS_MORVECORE_C_OBERISK* obelisk);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float offsetX = 0, offsetY = 0;
  ObjRef obelisk;
  // counter: -60 charging to 0, then flying; from 100000 the burst.
};

namespace morvecore {

// A standable block falling into the player: true (and the player hurt by
// it) when the object's box overlaps his, less 4 pixels at the sides and 8
// above and below, so that standing on it or walking against it is safe.
bool CrushPlayer(OBJ_STATUS& block);

}  // namespace morvecore
