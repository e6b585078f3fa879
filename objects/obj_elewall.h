#pragma once
// OBJ_ELEWALL: an electric wall, a solid block (a floor box the player cannot
// pass) made of an emitter head and a chain of segments. A live wall struck
// on its head by an accepted attack retracts toward the head, 2 px a frame at
// its far end, until only the head's 40 x 40 box is left.
//
// A wall is live when the power was on as its room was built, or always when
// it is always-on; an always-on wall yields only to the plasma beam. Its state
// is not saved: entering the room again builds it whole.
#include <cstdint>

#include "core/world/obj_status.h"

class OBJ_ELEWALL : public OBJ_FLOORBASE {
 public:
  // orientation 1 (any non-zero): the chain runs from the head toward
  // smaller x; 0: toward greater y.
  OBJ_ELEWALL(float tileX, float tileY, int32_t orientation, int32_t segments, uint8_t alwaysOn);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  static constexpr int32_t kDead = 0;
  static constexpr int32_t kLive = 1;
  static constexpr int32_t kRetracting = 2;
  static constexpr int32_t kRetracted = 3;

  uint8_t alwaysOn = 0;
  int32_t orientation = 0;
  uint32_t segmentCount = 0;
  float anchorX = 0;  // the head's position
  float anchorY = 0;

 private:
  void Retract();
  void ShowSparks(int32_t c);
  bool Across() const { return orientation != 0; }
};
