#pragma once
// OBJ_NEEDLE: the spike trap a map cell places: a blinking core with three
// long and three short spikes. The player's box touching its tile hurts him
// as an enemy shot does, with a shock; what that costs him and how long he
// is spared afterwards is his own damage handling's part.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"

constexpr int32_t kNeedlePower = 50;

class OBJ_NEEDLE : public ESHOT_OBJ {
 public:
  OBJ_NEEDLE(float tileX, float tileY);
  void Update() override;
  // Sparks at the player and their sound; what touched it does not matter.
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // Effect sprites that last until the room is left.
  uint32_t coreSprite = 0;
  std::array<uint32_t, 6> spikeSprites{};
};
