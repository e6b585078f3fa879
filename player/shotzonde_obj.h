#pragma once
// SHOTZONDE_OBJ: ZONDE's observation field around the player while ATTACK is
// held. Its radius, kept in halfWidth, grows with the hold from 10 to 210
// world pixels. It touches nothing (its sprite is in category 0x2000 only):
// observers look for it in OBJ_TABLE and compare their distance with its
// half width. Deleting it ends the hold, so a field lost to a room change is
// made again at radius 10.
#include "player/attack_obj.h"

class SHOTZONDE_OBJ : public ATTACK_OBJ {
 public:
  SHOTZONDE_OBJ();
  ~SHOTZONDE_OBJ() override;
  void Update() override;
};

// Radius of the field after hold frames of ATTACK.
float ZondeRadius(int32_t hold);
