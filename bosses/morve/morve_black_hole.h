#pragma once
// The final boss's sun and its black hole, with the shots drawn into it.
//
// BOSS_MORVE_SOL follows the boss for 300 frames: light gathers for 180, then
// with a flash the sun turns into a disc that darkens what lies behind it
// and swells over the whole view, sweeping away the fighters, the chains and
// the fighters' shots (it belongs to 0x80 and 0x400 and meets what belongs
// to 0x4000, 0x8 and 0x4); from 270 a circle that sits on the player strikes
// him for 40 wherever he is, and at 300 the screen fades from white and the
// sun is gone.
//
// BOSS_MORVE_BLACKHOLE sits at the ring's centre for the rest of the fight:
// streams and motes of light flow into it, and its grip (a circle reaching
// 5000 from the centre) seizes a player who comes near, locks his input,
// blacks out the view, drains 140 life and throws him out. It wakes when the
// boss has had every ring segment broken and set blackHoleHits to 1: 120
// frames later the count rises to 2 with a starburst, and from then on each
// slash that reaches it, 160 frames apart at least, raises the count; at 5 it
// sets the fight's stage to 10, which ends the fight. It never ends itself.
//
// BOSS_MORVE_BHSHOT1 rises from far out below the arena straight toward the
// centre, 16 pixels of height a frame, and shrinks away once it strikes the
// player, comes within 5000 of the centre or the stage passes 7.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

class BOSS_MORVE;

class BOSS_MORVE_SOL : public ESHOT_OBJ {
 public:
  explicit BOSS_MORVE_SOL(BOSS_MORVE* owner);
  ~BOSS_MORVE_SOL() override;
  void Update() override;
  void TestContacts() override;

  ObjRef owner;
  uint32_t shadeSprite = 0;  // the inverting copy of the sun, from its flash on
};

class BOSS_MORVE_BLACKHOLE : public WithHitTimers<ESHOT_OBJ> {
 public:
  static constexpr int32_t kCaptured = 1;

  explicit BOSS_MORVE_BLACKHOLE(BOSS_MORVE* owner);
  ~BOSS_MORVE_BLACKHOLE() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // life is the capture timer.
  int32_t captureTimer() const { return life; }

  ObjRef owner;
  uint32_t discSprite = 0;
  uint32_t ringSprite = 0;
  // Counts up from 120 once the count of hits is not 0; each counted hit
  // sets it to 240.
  int32_t reactionTimer = 120;

 private:
  void Flicker();
  void Starburst();
  void ColourLayers(int32_t hits);
  void ShadowWave();
  void Inflow();
  void Streams(int32_t hits);
  void RunCapture();
};

class BOSS_MORVE_BHSHOT1 : public ESHOT_OBJ {
 public:
  static constexpr int32_t kVanishing = 255;

  // The late flag makes it bright; both hurt alike.
  BOSS_MORVE_BHSHOT1(float worldX, float worldY, uint8_t lateFlag);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};
