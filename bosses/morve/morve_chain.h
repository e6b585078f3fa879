#pragma once
// BOSS_MORVE_CHAIN: a chain of 30 links the final boss shoots across the
// arena. An invisible tip gathers light for 32 frames, then flies out for 30
// and lays a link a frame where it passes; the links widen and are armed
// one after another (the first 84 frames after the chain was made), and the
// chain stands as a barrier that hurts the player (10 life) and pushes him
// to its side. Slashes glance off it with sparks. A seal breaker, the whole
// screen or anything of category 0x400 (the breakers, the sun) breaks it
// link by link outward from the link struck; left alone it breaks from its
// first link after 1000 frames. Once the fight's stage passes 6 it is gone
// at once.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

class BOSS_MORVE_CHAIN : public WithHitTimers<ESHOT_OBJ> {
 public:
  static constexpr int32_t kLinks = 30;
  static constexpr int32_t kBreakStart = 10000;  // the counter of the break's first frame

  // The start is a point of the ring plane and the angle a screen angle; with
  // the aim flag the tip turns to the player when it launches.
  BOSS_MORVE_CHAIN(float screenX, float screenY, uint8_t aimFlag, float launchAngle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float launchAngle;
  int32_t brokenLink = 0;  // where the break starts

 private:
  int32_t LinkIndexOf(uint32_t sprite) const;
  void StartBreakAt(uint32_t sprite);
  void BreakLink(int32_t link);
};
