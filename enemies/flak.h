#pragma once
// The flak gun: mounted on a tile side, its turret follows the player by a
// degree a frame within 120 degrees either side of its rest direction,
// charges, and every 180 counted frames fires a shell that bursts into a
// wide blast. Destroyed, it stays where it was as a dark wreck that nothing
// touches until the room is left.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

class ENE_FLAK : public WithHitTimers<OBJ_STATUS> {
 public:
  // orientation in quarter turns: 0 rests pointing toward the ring centre
  // (up in the world), 2 away from it, 1 and 3 along the ring.
  ENE_FLAK(float tileX, float tileY, int32_t orientation);
  ~ENE_FLAK() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  uint32_t turretSprite = 0;
  uint32_t barrelSprite = 0;
  uint32_t muzzleSprite = 0;

 private:
  void Aim();
  void Charge();
  void Fire();
  void Recoil(int32_t c);
};

// A shell flying straight in the ring plane; after 90 frames, on a wall or
// on a touch it becomes an invisible blast that hurts only the player for
// 10 frames while a visible one fades.
class ENE_FLAK_SHOT : public ESHOT_OBJ {
 public:
  ENE_FLAK_SHOT(float screenX, float screenY, float angle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

 private:
  void Explode();
  void SpawnSmokeRing();
};
