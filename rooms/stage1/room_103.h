#pragma once
// Room 103: the observer's room, silent in every state. Time running, its
// controller holds a player who climbs far above the room near one height;
// in stopped time the observer's remains stand among eight of its cannons.
#include "core/world/obj_status.h"

// Cuts the pictures of the eight cannons that stand in stopped time.
void DefineCannonPictures();

class CTLSTAGE_103 final : public OBJ_STATUS {
 public:
  CTLSTAGE_103() : OBJ_STATUS(0) {}
  void Update() override { PullTowardHeight(); }

  // Toward y = -1200 from both sides once the player is above y = -1000,
  // growing with the square of the distance; replaces his pushY.
  static void PullTowardHeight();
};
