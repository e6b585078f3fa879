#pragma once
// The shield guardian's core and its six plates. Nothing hurts them: a
// player attack that touches one is deflected with a sound and a blue
// flash. On the bearer's commands the core unfolds plates 0-2 along a
// growing ellipse, which then circle the machinery at 80 pixels and fire a
// homing shot every 300 frames; it charges and fires its reflected shot;
// and, once the bearer is left alone, it unfolds plates 3-5, which circle
// the player at 160 pixels facing inward.
//
// The core's picture is a child of the bearer's picture; the plates stand
// free on the ring. The core holds its plates by handle (a plate that found
// no slot is skipped); a plate reads only what the core and the machinery
// write into it.
#include <array>
#include <cstdint>

#include "bosses/machinery/machinery_shield_shots.h"
#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

constexpr int32_t kShieldPlates = 6;

// Core commands.
constexpr uint8_t kCoreAppear = 0;
constexpr uint8_t kCoreIdle = 1;
constexpr uint8_t kCoreUnfoldGuards = 2;  // plates 0-2
constexpr uint8_t kCoreFire = 3;
constexpr uint8_t kCoreUnfoldCage = 4;  // plates 3-5
constexpr uint8_t kCoreFalling = 250;
constexpr uint8_t kCoreFallen = 251;

// Plate commands.
constexpr uint8_t kPlateDormant = 0;
constexpr uint8_t kPlateGuard = 3;  // round the machinery
constexpr uint8_t kPlateCage = 5;   // round the player
constexpr uint8_t kPlateFalling = 250;
constexpr uint8_t kPlateFallen = 251;

constexpr int32_t kUnfoldFrames = 180;
constexpr float kGuardRadius = 80;
constexpr float kCageRadius = 160;
constexpr int32_t kPlateShotPeriod = 300;
constexpr int32_t kPlateChargeAt = 200;
constexpr int32_t kPlateShotAt = 260;

class BOSS_MACHINERY_GUARDMAN_SHILED : public WithHitTimers<ESHOT_OBJ> {
 public:
  explicit BOSS_MACHINERY_GUARDMAN_SHILED(int32_t plateIndex);
  ~BOSS_MACHINERY_GUARDMAN_SHILED() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  uint32_t pictureA = 0;
  uint32_t pictureB = 0;
  uint32_t disc = 0;
  uint8_t command = kPlateDormant;
  int32_t index;
  // The machinery's position, written by it every frame.
  float anchorX = 0;
  float anchorY = 0;

 private:
  void Unfolding();
  void Circle(float targetX, float targetY, float targetAngle);
  void Fall();
};

class BOSS_MACHINERY_GUARDMAN_SHILEDCORE : public WithHitTimers<ESHOT_OBJ>, public ReflectShotSource {
 public:
  BOSS_MACHINERY_GUARDMAN_SHILEDCORE();
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  bool ShieldFallen() const override { return state >= 255; }
  uint32_t RicochetPlateSprite(int32_t k) const override;
  BOSS_MACHINERY_GUARDMAN_SHILED* plate(int32_t i) const;

  std::array<ObjRef, kShieldPlates> plates;
  uint8_t command = kCoreAppear;
  uint8_t facingLeft = 0;

 private:
  void Unfold(int32_t first, uint8_t plateCommand, float ringAngle);
  void Fall();
};

// Shared by the core and its plates.
// A player attack out of the cooldown: sound 26 (once a frame), a 20-frame
// blue flash and the attack's re-hit interval as cooldown. Life is never
// touched.
void DeflectShieldHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t otherSprite);
