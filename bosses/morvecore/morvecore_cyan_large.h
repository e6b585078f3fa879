#pragma once
// The cyan round's large obelisk and the cores' own blast.
//
// BOSS_MORVECORE_C_OBERISK_L is a 200 x 200 block of 5 x 6 tiles that fades
// in from black, falls, lands once and stays: it can be stood on and
// crushes a player it falls into, but cannot be broken; a strike only makes
// it flash and clink and stops its fall for a moment. A hard landing outside
// the variant fight releases a fan of eight rising
// BOSS_MORVECORE_C_OBERISK_L_SHOT, in pairs 8 frames apart. It fades at its
// lifetime or once the director leaves the cyan round.
//
// BOSS_MORVECORE_C_BOMB is a blast a core sets off on itself: a ring flash
// with 32 sparks and an invisible circle of radius 120 in the frame of the
// core's picture that hurts for its first 10 frames.
#include <array>
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"

class BOSS_MORVECORE;

class BOSS_MORVECORE_C_OBERISK_L : public WithHitTimers<OBJ_FLOORBASE> {
 public:
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kInnerRows = 4;
  static constexpr int32_t kTiles = kColumns * (kInnerRows + 2);

  // (x, y) the world point of the block's top centre.
  BOSS_MORVECORE_C_OBERISK_L(float x, float y, BOSS_MORVECORE* director, int32_t lifetime);
  ~BOSS_MORVECORE_C_OBERISK_L() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // The picture's tiles, row by row; owned.
  std::array<uint32_t, kTiles> tileSprites{};
  ObjRef director;
  float fallSpeed = 0;
  float baseX = 0, baseY = 0;
  int32_t lifetime = 0;
  // counter: -32 appearing, then the age, from 1000 the fade; state 0 not
  // solid, 1 falling, 2 landed.

 private:
  void FadeTiles(nobra::ColorRGBA from, nobra::ColorRGBA to);
  void Land();
};

class BOSS_MORVECORE_C_OBERISK_L_SHOT : public ESHOT_OBJ {
 public:
  // A world point; it waits out the delay (0 or negative) before it rises.
  BOSS_MORVECORE_C_OBERISK_L_SHOT(float x, float y, int32_t delay);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
  // life 1 while live, 0 spent; counter from 10000 the end.
};

class BOSS_MORVECORE_C_BOMB : public ESHOT_OBJ {
 public:
  // parent: the core's picture, which the blast sits on and scales with.
  explicit BOSS_MORVECORE_C_BOMB(uint32_t parent);
  void Update() override;
  void TestContacts() override;
};
