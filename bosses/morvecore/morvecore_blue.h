#pragma once
// The blue round's beam: BOSS_MORVECORE_B_SHOT runs straight up or down
// the ring world from its core, traced anew every frame in 10-pixel steps
// to the first tile that stops enemy shots, or short of it at the first
// shot-blocking sprite (the core platforms), behind which the player can
// hide. It tests its contacts from inside its own trace, every fourth step,
// and hurts the player at most once a frame; for its first 60 frames it is
// a faint, harmless warning. It lasts while its core stays in states 51 and
// 52.
//
// In the variant fight the beam leaves a BOSS_MORVECORE_B_BLASTER where it
// ends every fourth frame: a charge that waits 50 frames (riding along on
// the platform that stopped the beam, held by a checked handle), then turns
// live and drifts back along the beam for 30 frames, shrinking.
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

class BOSS_MORVECORE_CORE;

class BOSS_MORVECORE_B_SHOT : public ESHOT_OBJ {
 public:
  // direction 0 runs toward +y (down); any other value up.
  BOSS_MORVECORE_B_SHOT(BOSS_MORVECORE_CORE* core, int32_t direction);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef core;
  int32_t direction = 0;
  // What stopped the trace this frame.
  uint32_t blockerSprite = 0;
  ObjRef blocker;
  // state: 0 tracing, 1 blocked, 2 done for the frame.

 private:
  float Forward() const { return direction == 0 ? 1.0f : -1.0f; }
  float RingAngleAt(float px, float py) const;
  // The capsule over the 40 pixels behind (x, y), hit-tested there.
  void PlaceCapsule(float s);
  void CopyWith(int32_t def, int32_t frames, float px, float py, float angle, float scaleX, float scaleY) const;
  void LeaveBlaster(float atY, OBJ_STATUS* carrier);
  void StopAtBlocker();
  void EndTrace();
};

class BOSS_MORVECORE_B_BLASTER : public ESHOT_OBJ {
 public:
  // A world point; step turns the picture (step x 2 pi / 60); direction 0
  // drifts toward -y, 1 -x, 2 +y, 3 +x; carrier may be empty.
  BOSS_MORVECORE_B_BLASTER(float x, float y, int32_t step, int32_t direction, OBJ_STATUS* carrier);
  void Update() override;
  void TestContacts() override;

  ObjRef carrier;
  int32_t direction = 0;
};
