#pragma once
// OBJ_MALOBE: an obelisk that lets out one SEIN orb for every counted hit
// while the player has SEIN capacity. The sun blast never counts, and after
// a hit the obelisk ignores attacks for the attacker's re-hit interval.
#include <cstdint>

#include "objects/obj_hittarget.h"

class OBJ_MALOBE : public OBJ_HITTARGET {
 public:
  OBJ_MALOBE(float tileX, float tileY);
  ~OBJ_MALOBE() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;

  uint32_t glowSprite = 0;
  uint32_t lightSprite = 0;
};
