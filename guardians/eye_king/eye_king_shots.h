#pragma once
// The eye king's five shots. All hurt the player with the knock-back of
// ESHOT_OBJ; each bursts on state bit 0x10.
//   EYE_KING_SHOT1  fan shot: slows, hovers, turns a quarter turn, speeds off
//   EYE_KING_SHOT2  bomb of the charge: falls, bounces twice, settles, sprays
//                   sparks while the player is near, bursts at its frame 300
//   EYE_KING_SHOT3  a spark of the bomb sliding along the ground
//   EYE_KING_SHOT4  homing shot of the barrage
//   EYE_KING_SHOT5  delayed heavy beam of the barrage
// SHOT1, SHOT4 and SHOT5 fly with their sprite in the ring plane and read
// their world position back from it every frame.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

// What every shot of the king sets first: its knock-back, life and power,
// its world point and a 20 x 20 box.
struct EyeKingShotStats {
  float knockbackX;
  float knockbackY;
  int32_t stunFrames;
  int32_t life;
  int32_t power;
};
void SetUpEyeKingShot(ESHOT_OBJ& shot, const EyeKingShotStats& stats, float worldX, float worldY);

class EYE_KING_SHOT1 : public ESHOT_OBJ {
 public:
  // side 0 turns a quarter turn one way at its hover's end, side 1 the other.
  EYE_KING_SHOT1(float worldX, float worldY, float angle, uint8_t side);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

class EYE_KING_SHOT2 : public WithHitTimers<ESHOT_OBJ> {
 public:
  EYE_KING_SHOT2(float worldX, float worldY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float velocityY;

 private:
  void Burst();
  void Fall();
  void SprayNearPlayer();
  float ringScale_;  // at the drop
};

class EYE_KING_SHOT3 : public ESHOT_OBJ {
 public:
  EYE_KING_SHOT3(float worldX, float worldY, float speedX);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float velocityX;
};

class EYE_KING_SHOT4 : public ESHOT_OBJ {
 public:
  EYE_KING_SHOT4(float worldX, float worldY, float angle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

class EYE_KING_SHOT5 : public ESHOT_OBJ {
 public:
  EYE_KING_SHOT5(float worldX, float worldY, float angle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};
