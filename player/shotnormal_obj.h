#pragma once
// SHOTNORMAL_OBJ: the sword slash's box. It follows the player at its
// offset, marks the chips it covers and lives 10 frames; against an enemy
// body it bounces an airborne player.
#include "player/attack_obj.h"

class SHOTNORMAL_OBJ : public ATTACK_OBJ {
 public:
  SHOTNORMAL_OBJ() : ATTACK_OBJ(1) {}
  void Update() override;
  void OnContact(OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite) override;

  float offsetX = 0;  // already turned to the facing side
  float offsetY = 0;
  float bounce = 0;  // upward speed given to an airborne player
};
