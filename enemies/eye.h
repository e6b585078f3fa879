#pragma once
// The eye: floats along its tile row, turns at walls, fires a bouncing shot
// every 120 frames it is not flashing, and bursts when its 300 HP are gone.
// ENE_EYE_STOP is the standable block the room set-ups place instead while
// time stands still: it only takes damage from attacks.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

// What the walking eyes share (the dark eye as well): 300 HP, the body's
// power, the facing, the centre of the tile and a square box.
void SetUpEyeBody(OBJ_STATUS& eye, float tileX, float tileY, uint8_t facingLeft, float halfSize);
// One frame of a walking eye up to its shot: its death burst, or its walk
// along the row (2 pixels the way it faces, none while it flashes, turning
// about at walls), its picture and its flash. True when it counted the frame
// toward its next shot (counter one up): alive and not flashing.
bool StepWalkingEye(OBJ_STATUS& eye);

class ENE_EYE : public WithHitTimers<OBJ_STATUS> {
 public:
  // At the centre of the tile; facingLeft walks toward smaller x.
  ENE_EYE(float tileX, float tileY, uint8_t facingLeft);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

// Drifts sideways at its x speed, falls, bounces off floors (always at least
// 6 upward, so it never comes to rest) and bursts on walls, ceilings and
// whatever it hits.
class ENE_EYE_SHOT : public ESHOT_OBJ {
 public:
  ENE_EYE_SHOT(float worldX, float worldY, float speedX);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float velocityX;
  float velocityY = 0;

 private:
  void Fly();
};

class ENE_EYE_STOP : public WithHitTimers<OBJ_FLOORBASE> {
 public:
  ENE_EYE_STOP(float tileX, float tileY, uint8_t facingLeft);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};
