#pragma once
// BOSS_ETERNAL2_COLLAPSE: the ice swordsman's figure that stands in room
// 313 while the tower collapses. It shows its standing picture and, a
// second after the room is entered, the pose sequence its fight ends with.
// It neither moves, touches nor talks.
//
// The room set-up of the collapse makes it at tile (22.5, 8).
#include <cstdint>

#include "core/world/obj_status.h"

class BOSS_ETERNAL2_COLLAPSE : public OBJ_STATUS {
 public:
  // Tile coordinates; halves allowed.
  BOSS_ETERNAL2_COLLAPSE(float tileX, float tileY);
  void Update() override;
};
