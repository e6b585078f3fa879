#pragma once
// The final area's snowball: as the stage snowball it is sized by its HP,
// lies still until the player comes within 200 pixels, rolls after his body
// and breaks into two of its remaining HP when a cutting attack hits it, but
// it glows with no halo, takes any HP and first counter, and its pieces are
// made asleep, flying off along their heading once they wake.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

class ENE_EXSNOW : public WithHitTimers<OBJ_STATUS> {
 public:
  // At world pixels; firstCounter below 0 throws it along its heading at
  // -firstCounter / 3 pixels a frame, slowing to a stop, once it wakes.
  ENE_EXSNOW(float worldX, float worldY, int32_t hp, int32_t firstCounter);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // Away from the player give or take a quarter turn, fixed when it is made.
  float heading = 0;
};
