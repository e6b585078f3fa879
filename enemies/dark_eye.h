#pragma once
// The dark eye: walks and turns like the eye, and every 180 frames it is not
// flashing it fires a slow orb that homes on the player for 240 frames,
// carries a dark halo and a light into the darkness layer, flies through
// tiles and bursts after 420 frames. It has no frozen copy.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

class ENE_DARKEYE : public WithHitTimers<OBJ_STATUS> {
 public:
  ENE_DARKEYE(float tileX, float tileY, uint8_t facingLeft);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

// Flies on the screen along its sprite's angle; x and y stay where it was
// fired.
class ENE_DARKEYE_SHOT : public ESHOT_OBJ {
 public:
  // angle: the screen direction of flight.
  ENE_DARKEYE_SHOT(float worldX, float worldY, float angle);
  ~ENE_DARKEYE_SHOT() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  uint32_t haloSprite = 0;
  uint32_t lightSprite = 0;
};
