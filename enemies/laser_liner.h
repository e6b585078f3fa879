#pragma once
// The laser liner: an armoured emitter on a tile's edge that fires an
// instant fence along one axis every frame. The fence costs little but
// pushes the player back out of it with a shock; while time stands still
// the emitter does nothing.
#include <cstdint>

#include "core/map/map_data.h"
#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

// orientation: 0 the fence runs toward +y, 1 toward +x, 2 toward -y, 3 toward -x.
class ENE_LASERLINER : public WithHitTimers<ESHOT_OBJ> {
 public:
  ENE_LASERLINER(float tileX, float tileY, int32_t orientation, uint8_t dashProof);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  int32_t orientation;
  uint8_t dashProof;
};

class ENE_LASERLINER_SHOT : public ESHOT_OBJ {
 public:
  ENE_LASERLINER_SHOT(float worldX, float worldY, int32_t orientation, uint8_t dashProof);
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  int32_t orientation;
  int32_t effectKind = 0;
  uint32_t blockerSprite = 0;

 private:
  void Trace();
  void Step(float distance);
  void PlaceSprite(float lengthScale);
  void EndAtWall(const MapHit& hit);
  void EndAtBlocker();
  void PushPlayer();
};
