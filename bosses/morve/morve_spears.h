#pragma once
// The final boss's two spears, made from a point of the ring plane and
// flying straight on it. BOSS_MORVE_SPEAR unfolds where it is made while it
// spins once in 16 frames, then flies along its heading until its 60th
// frame. BOSS_MORVE_DELAYSPEAR first drifts hidden and harmless for its
// delay, a blinking spark marking it; then it shows itself, turns to the
// player, backs off for 8 frames and shoots at him, armed from its 16th
// attack frame, gone at its 60th.
//
// Both hurt the player (20 life, 60 frames stunned, a push of 4 along the
// flight) and destroy the summoned fighters, whose body reacts to the
// spears' category 0x80. A spear is never spent by a touch.
#include <cstdint>

#include "core/world/obj_status.h"

class BOSS_MORVE_SPEAR : public ESHOT_OBJ {
 public:
  // The heading is a screen angle; spinDirection is +1 or -1. A bright spear
  // (flag 1) also harms a dashing player.
  BOSS_MORVE_SPEAR(float screenX, float screenY, float heading, float speed, uint8_t flag, float spinDirection);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float speed;
  float heading;
};

class BOSS_MORVE_DELAYSPEAR : public ESHOT_OBJ {
 public:
  // life is the delay counter; a delay of at least 1.
  BOSS_MORVE_DELAYSPEAR(float screenX, float screenY, float heading, float driftSpeed, uint8_t bright,
                        int32_t delayFrames);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float speed;
  float heading;
  uint8_t bright;

 private:
  void Drift();
  void Attack();
};
