#pragma once
// OBJ_CANDLE: a breakable light. Anything that touches it (player attacks
// and stamps, by its word) breaks it once into sparks and, when the player
// has SEIN capacity, four SEIN orbs. OBJ_CANDLE_STOP is the candle frozen
// in stopped time: the player can stand on it, and it breaks the same way
// under every attack but the stamp he lands with.
#include <cstdint>

#include "core/world/obj_status.h"

constexpr int32_t kCandleOrbs = 4;

class OBJ_CANDLE : public OBJ_STATUS {
 public:
  OBJ_CANDLE(float tileX, float tileY);
  ~OBJ_CANDLE() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  uint32_t glowSprite = 0;
  uint32_t lightSprite = 0;
};

class OBJ_CANDLE_STOP : public OBJ_FLOORBASE {
 public:
  OBJ_CANDLE_STOP(float tileX, float tileY);
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

// The candle's end: it dies, sparks fly and the orbs burst out.
void BreakCandle(OBJ_STATUS& candle);
