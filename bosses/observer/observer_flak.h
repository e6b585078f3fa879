#pragma once
// The twin-barrelled cannon of the observer's arena. It never aims at the
// player: each barrel turns toward a target sprite (one with the target bit,
// in this room the ready blocks), barrel A to the nearest, barrel B to the
// next nearest, and every 80 frames each barrel fires three shots 10 frames
// apart. The shots break breakable blocks and hurt the player on their way.
// Nothing touches the cannon; without a target, or once the observer's
// fight is over, it stands still.
#include <cstdint>

#include "core/world/obj_status.h"

constexpr int32_t kObserverFlakCycle = 80;

class BOSS_OBSERVER_FLAK : public ESHOT_OBJ {
 public:
  BOSS_OBSERVER_FLAK(float tileX, float tileY);
  ~BOSS_OBSERVER_FLAK() override;
  void Update() override;
  void TestContacts() override;

  uint32_t barrelA = 0;
  uint32_t barrelB = 0;
  int32_t hitCooldownFrames = 0;
  uint32_t targetA = 0;  // sprite index, 0 none
  uint32_t targetB = 0;

 private:
  void Fire(uint32_t barrel, float offset) const;
};

// Flies straight in the ring plane for 90 frames; a tile that stops enemy
// shots or any touch ends it.
class BOSS_OBSERVER_FLAK_SHOT : public ESHOT_OBJ {
 public:
  BOSS_OBSERVER_FLAK_SHOT(float screenX, float screenY, float angle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};
