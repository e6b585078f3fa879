#pragma once
// OBJ_DEAMONGATE: a one-way gate. The player passes while he faces its way
// (passFacing is the facing bit he needs, 1 = left); facing the other way he
// is hurt and pushed back toward the side he may pass from.
#include <cstdint>

#include "objects/barrier.h"

class OBJ_DEAMONGATE : public Barrier {
 public:
  OBJ_DEAMONGATE(float tileX, float tileY, uint8_t passFacing);
  void Update() override;
  void TestContacts() override;

  bool passable() const;

  uint8_t passFacing;
};
