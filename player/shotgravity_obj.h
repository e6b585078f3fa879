#pragma once
// SHOTGRAVITY_OBJ: the stamp of the GRAVITY SLIPPERS, a small box under the
// feet made anew in every frame of a fast fall. It marks no chips; a
// stampable enemy or shot it meets bounces the player and ends it.
#include "player/attack_obj.h"

class SHOTGRAVITY_OBJ : public ATTACK_OBJ {
 public:
  SHOTGRAVITY_OBJ() : ATTACK_OBJ(1) {}
  void Update() override;
  void OnContact(OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite) override;

  float offsetX = 0;
  float offsetY = 0;
  float bounce = 0;
};
