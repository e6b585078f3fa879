#pragma once
// The final boss's breakers: blasts it sets off at a point. Light gathers
// there, then for four frames a wide hit circle hurts the player hard (50
// life, thrown away) and breaks any chain it touches (the blast belongs to
// category 0x400). BOSS_MORVE_BREAKER charges 20 frames where it is made;
// BOSS_MORVE_DELAYBREAKER first drifts as a pulsing marker for its delay,
// slowing down, which player attacks meet as they meet a shot, then stops,
// charges 40 frames and blasts. Both are invisible but for their effects,
// and nothing done to them changes them.
#include <cstdint>

#include "core/world/obj_status.h"

class BOSS_MORVE_BREAKER : public ESHOT_OBJ {
 public:
  BOSS_MORVE_BREAKER(float worldX, float worldY);
  void Update() override;
  void TestContacts() override;
};

class BOSS_MORVE_DELAYBREAKER : public ESHOT_OBJ {
 public:
  // The start is a point of the ring plane, the heading a screen angle;
  // life is the delay counter (at least 1).
  BOSS_MORVE_DELAYBREAKER(float screenX, float screenY, float heading, float driftSpeed, int32_t delayFrames);
  void Update() override;
  void TestContacts() override;

  float speed;
  float heading;
};
