#pragma once
// The lotus's projectiles: the cannon's needle, flying straight on in the
// ring plane, and the bombs a flower bursts into when its cannon is gone.
#include <cstdint>

#include "core/world/obj_status.h"

// Flies at 8 ring-scaled pixels a frame along its heading, trailing fading
// copies, and bursts into sparks on walls, the player, his attacks and shot
// blockers. A needle that meets nothing in 300 frames ends.
class ENE_LOTUS_SHOT : public ESHOT_OBJ {
 public:
  static constexpr int32_t kFlying = 0;
  static constexpr int32_t kBursting = 254;

  // The start point is a point of the ring plane.
  ENE_LOTUS_SHOT(float planeX, float planeY, float heading);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

 private:
  void Burst();
};

// Tossed up, falls through tiles, flickers while its fuse (counter, 100 to
// 109 frames) burns, then explodes into a ring of sparks with a blast that
// hurts for 10 frames. A wall under its centre or a touch by the player or a
// shot blocker sets the fuse off at once.
class ENE_LOTUS_BOMB : public ESHOT_OBJ {
 public:
  ENE_LOTUS_BOMB(float worldX, float worldY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float velocityX = 0;
  float velocityY = 0;

 private:
  void Explode(float scale);
};
