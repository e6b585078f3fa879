#pragma once
// The yellow creature of the final area: it wakes and wanders as the green
// one does, but at the start of each 181-frame cycle, with the player within
// 300 pixels, it fires a fan of sixteen shots at him.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

class ENE_EXYELLOW : public WithHitTimers<OBJ_STATUS> {
 public:
  ENE_EXYELLOW(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float heading = 0;

 private:
  void FireFan();
};

// One shot of the fan: flies along its screen angle at its own world speed
// for 180 frames, then stops and fades for 16. Touching the player starts the
// fade at once.
class ENE_EXYELLOW_SHOT : public ESHOT_OBJ {
 public:
  ENE_EXYELLOW_SHOT(float screenX, float screenY, float direction, float speed);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float speed;
};
