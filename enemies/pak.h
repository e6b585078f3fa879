#pragma once
// The pak: a turret fixed on its tile whose barrel follows the player every
// frame and which fires a burst of three needles, 20 frames apart, every 240
// frames it is not flashing. Map cells with object code 93 place it too.
// ENE_PAK_STOP is the standable block the room set-ups place instead while
// time stands still: its barrel points where it was built and it only takes
// damage from attacks.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

class ENE_PAK : public WithHitTimers<OBJ_STATUS> {
 public:
  // At the centre of the tile.
  ENE_PAK(float tileX, float tileY);
  ~ENE_PAK() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // The barrel's pivot, turned toward the player, and the barrel on it that
  // recoils along its axis.
  uint32_t turretSprite = 0;
  uint32_t barrelSprite = 0;

 private:
  void Fire();
  void Recoil();
};

// A needle flying straight on the screen at a constant world speed; it
// bursts on what stops shots and vanishes after 300 frames.
class ENE_PAK_SHOT : public ESHOT_OBJ {
 public:
  ENE_PAK_SHOT(float worldX, float worldY, float angle);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

class ENE_PAK_STOP : public WithHitTimers<OBJ_FLOORBASE> {
 public:
  ENE_PAK_STOP(float tileX, float tileY);
  ~ENE_PAK_STOP() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  uint32_t turretSprite = 0;
  uint32_t barrelSprite = 0;
};
