#pragma once
// BOSS_MACHINERY_DEAD: the machinery's wreck as room 407 shows it on later
// visits (byte 63 set, byte 67 clear). It ignores ordinary blows, only
// flashing; the whole-screen attack (kind 7) searches it: a short talk
// (byte 67 set), the wreck fades away and leaves segment 38 above it.
// Touching it never hurts.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

constexpr int32_t kMachinerySegment = 38;

// Cuts the wreck from the enemy picture.
void DefineMachineryWreckSprite();

class BOSS_MACHINERY_DEAD : public WithHitTimers<OBJ_STATUS> {
 public:
  // The room uses tile (28, 12).
  BOSS_MACHINERY_DEAD(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};
