#pragma once
// Room 114: 52 candles, a LIFE pickup and the creature that chases the
// player: a black shape with one glowing eye that keeps 120 pixels away and
// cannot be destroyed. Three hits in quick succession open a hole in it; a
// player who touches the hole is sent back to where he entered the room.
#include <cstdint>

#include "core/world/obj_status.h"

// Cuts the creature's body from the enemy picture.
void DefineRoom114Sprites();

class CTLSTAGE_114 final : public OBJ_STATUS {
 public:
  static constexpr int32_t kChasing = 0;
  static constexpr int32_t kHole = 3;

  CTLSTAGE_114();
  ~CTLSTAGE_114() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // life is the hit cooldown; halfWidth and halfHeight hold the entry point.
  uint32_t bodySprite = 0;
  uint32_t eyeSprite = 0;

 private:
  void StepHole(float scale);
};
