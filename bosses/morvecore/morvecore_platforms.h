#pragma once
// What each core carries: its six platforms, the flash it throws when it
// lights up to lead a round, and in the variant fight its shield.
//
// BOSS_MORVECORE_FLOOR rings its core's picture while the core holds it
// (mode 2) and glides out onto the ring world in 40 frames when released
// (mode 1), where the player can stand on it; it blends between the two
// placements, so a platform caught half way (mode 210 holds the blend,
// 200 also shakes it) stays half way. The player's attacks make it flash and
// clink; it takes no harm. Only the core writes its mode.
//
// BOSS_MORVECORE_SHIELD and BOSS_MORVECORE_FLASH are invisible circles that
// touch only the player (and cannot be dashed through): the shield, drawn as
// a hexagon of blue sparks, stays until its core's life is spent; the flash,
// hung on the core's picture, lasts 60 frames.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

class BOSS_MORVECORE_CORE;

class BOSS_MORVECORE_FLOOR : public WithHitTimers<OBJ_FLOORBASE> {
 public:
  // Platform `slot` (0-5) sits at slot x 60 + 30 degrees round its core.
  BOSS_MORVECORE_FLOOR(int32_t slot, BOSS_MORVECORE_CORE* core);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  int32_t slot = 0;
  uint8_t mode = 2;
  ObjRef core;
  // 0 placed round the core's picture, 1 placed on the ring world.
  float ringBlend = 0;

 private:
  // Sprite, world position and box from the blend; the move of the frame
  // into moveX, moveY.
  void Place(const BOSS_MORVECORE_CORE& owner);
};

class BOSS_MORVECORE_SHIELD : public ESHOT_OBJ {
 public:
  explicit BOSS_MORVECORE_SHIELD(BOSS_MORVECORE_CORE* core);
  void Update() override;
  void TestContacts() override;

  ObjRef core;
};

class BOSS_MORVECORE_FLASH : public ESHOT_OBJ {
 public:
  explicit BOSS_MORVECORE_FLASH(BOSS_MORVECORE_CORE* core);
  void Update() override;
  void TestContacts() override;

  ObjRef core;
};
