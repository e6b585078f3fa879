#pragma once
// BOSS_MACHINERY_SWORDMAN_SWORD: the sword bearer's sword, a puppet whose
// picture is a child of the bearer's picture, posed by a local position and
// angle (scale 0.5; at rest (28, 20) turned pi/4). It acts only on the
// commands its bearer writes (command, counter, state word, facing). A
// swing eases into its wind-up pose, then in a single frame sweeps through
// sixteen poses leaving a hit area at each (some also throw flying swords
// at the player or fire shots from the blade), and eases back to rest.
// The sword itself never hurts by touch.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

// Commands.
constexpr uint8_t kSwordAppear = 0;
constexpr uint8_t kSwordSwingDown = 2;
constexpr uint8_t kSwordSwingUp = 3;
constexpr uint8_t kSwordThrust = 4;
constexpr uint8_t kSwordHold = 5;
constexpr uint8_t kSwordTurnAlone = 6;
constexpr uint8_t kSwordGreatSwing = 7;
constexpr uint8_t kSwordRisingSwing = 8;
constexpr uint8_t kSwordDashCut = 9;
constexpr uint8_t kSwordFalling = 250;
constexpr uint8_t kSwordFallen = 251;

// The sword's state word while its bearer has a partner (one flying sword
// a throw) and once it is alone (a wall of seven).
constexpr int32_t kSwordPaired = 1;
constexpr int32_t kSwordAlone = 2;

constexpr int32_t kSwordSweepSteps = 16;

// A pose in the bearer's picture frame.
struct SwordPose {
  float x, y, angle;
};

// What one command of the sword does (machinery_sword.cpp).
struct SwordSwing;

class BOSS_MACHINERY_SWORDMAN_SWORD : public WithHitTimers<ESHOT_OBJ> {
 public:
  BOSS_MACHINERY_SWORDMAN_SWORD();
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;

  SwordPose Pose() const;

  uint8_t command = kSwordAppear;
  uint8_t facingLeft = 0;

 private:
  void RunSwing(const SwordSwing& swing);
  void EaseTo(SwordPose to, int32_t endFrame, float depth);
  void SetPose(SwordPose to, float depth);
  void Sweep(float toX, float toY, float turn, bool withShots);
  void Throw(float h, float v) override;
  void Fall();

  // This frame's ring angle at the sword (q).
  float ringAngle_ = 0;
};
