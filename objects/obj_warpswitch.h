#pragma once
// OBJ_WARPSWITCH: an energy emitter whose state is byte 59 of the game
// record. Sword slashes, knives, the cross's companion and the plasma burst
// turn it over; while it is on, the warps of several rooms are built sealed.
// It shows the byte as it stands, so it follows the record at once, on entry
// too.
#include <cstdint>

#include "objects/obj_hittarget.h"

class OBJ_WARPSWITCH : public OBJ_HITTARGET {
 public:
  OBJ_WARPSWITCH(float tileX, float tileY);
  void Update() override;
  // ToggleWarpSwitch.
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;

  // The emitter's head, 80 pixels above its foot (x, y).
  float headY() const { return y - 80; }
};

// Attack kinds that turn the warp switch over.
bool TogglesWarpSwitch(int32_t attackKind);
