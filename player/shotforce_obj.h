#pragma once
// SHOTFORCE_OBJ: FORCE FIELD's ram, a circle of radius 20 on the player
// while forceFieldFrames runs (every dash frame with the item sets it to
// 12). It bursts breakable chips but leaves seals alone; against an enemy
// body it sparks. A dash within those frames keeps the same ram.
#include "player/attack_obj.h"

class SHOTFORCE_OBJ : public ATTACK_OBJ {
 public:
  SHOTFORCE_OBJ();
  void Update() override;
  void OnContact(OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite) override;
};
