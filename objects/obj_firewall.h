#pragma once
// OBJ_FIREWALL: a tile of flame. A player whose box overlaps it takes a
// shocking hit, and the step that brought him in is applied once more, so he
// is carried on through rather than stopped at its edge.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"

class OBJ_FIREWALL : public ESHOT_OBJ {
 public:
  // Orientation 1: flames lie along the ring (the wall is crossed up or
  // down); 0: flames stand across it. Variant 1 is the flame no dash passes.
  OBJ_FIREWALL(int32_t tileX, int32_t tileY, int32_t orientation, uint8_t variant);
  ~OBJ_FIREWALL() override;
  void Update() override;
  void TestContacts() override;

  // Two columns of the centre row, the row above and the row below.
  std::array<uint32_t, 6> flameSprites{};
};
