#pragma once
// The shadow lies dormant and untouchable until the player comes near,
// rises out of the floor, walks toward him and, whenever he is close, stops
// to conjure a column of black flames under his feet.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

class ENE_SHADOW : public WithHitTimers<OBJ_STATUS> {
 public:
  enum State : int32_t { kDormant = 0, kRising = 1, kWalking = 2, kCasting = 3 };

  ENE_SHADOW(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  uint8_t facingLeft = 0;

 private:
  void Rise();
  void Walk(bool near, float dx);
  void Cast(bool near, float dx);
  void Project();
};

// A column of 16 black flame pieces standing on the first floor under the
// point it was given: warning marks for 20 frames, rising until 40,
// burning until 69, sinking until 90. It finds no floor within 30 steps of
// 20 pixels: it is removed at once.
class ENE_SHADOW_SHOT : public ESHOT_OBJ {
 public:
  static constexpr int32_t kPieces = 16;

  ENE_SHADOW_SHOT(float worldX, float worldY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

 private:
  void PlacePieces(float a, float h);
  void SpawnWarningMark();
};
