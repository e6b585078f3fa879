#pragma once
// A small explosion that lays 16 sparks on an outward spiral, one a frame,
// squashed into an ellipse of random orientation by its hidden main sprite.
#include "core/world/obj_status.h"

class BOMBL_OBJ : public OBJ_STATUS {
 public:
  BOMBL_OBJ(float worldX, float worldY);
  void Update() override;

  float phase = 0;  // radians
};
