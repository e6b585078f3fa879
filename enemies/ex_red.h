#pragma once
// The red creature of the final area: once the player comes near it dashes
// at where he stands, 264 pixels in 32 frames, harder and with a stronger
// knock-back, then drifts a pixel a frame in a random direction; 121 frames a
// cycle. It flies on the screen as the final area's shots do, its sprite
// carrying the motion.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

class ENE_EXRED : public WithHitTimers<ESHOT_OBJ> {
 public:
  ENE_EXRED(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // World pixels a frame along the heading, a screen angle.
  float speed = 0;
  float heading = 0;

 private:
  void Dash(float ringScale);
};
