#pragma once
// The green creature of the final area: it wakes when the player comes near,
// throws a shell when he is within 300 pixels, rests, then wanders toward
// him through walls; 121 frames a cycle. The shell glides to a stop, draws a
// dotted line at the player and bursts into 32 fragments that fly along it.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

class ENE_EXGREEN : public WithHitTimers<OBJ_STATUS> {
 public:
  ENE_EXGREEN(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // Direction of its 2-pixel steps (0 toward larger y, pi/2 toward larger x).
  float heading = 0;
};

// The shell: an invisible point that touches nothing, made at a point of the
// ring plane and gliding along a screen angle.
class ENE_EXGREEN_SHOT : public OBJ_STATUS {
 public:
  ENE_EXGREEN_SHOT(float screenX, float screenY, float direction);
  void Update() override;

 private:
  void DrawAimingLine(float aim);
};

// A fragment of the shell: flies along its screen angle at a random speed of
// 4 to 24 world pixels a frame for 60 frames, then stops and fades for 16.
// Touching the player, an attack or a shot blocker starts the fade at once.
class ENE_EXGREEN_SHOT2 : public ESHOT_OBJ {
 public:
  ENE_EXGREEN_SHOT2(float screenX, float screenY, float direction);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float speed = 0;
};
