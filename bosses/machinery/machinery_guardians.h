#pragma once
// The machinery's two guardians: the sword bearer (BOSS_MACHINERY_SWORDMAN,
// with its sword) and the shield bearer (BOSS_MACHINERY_GUARDMAN, with the
// shield core). Twins in everything but their picture, their numbers and
// their action scripts: dormant (state 254, unseen) until the machinery
// wakes them (state 0), they appear over 30 frames (state 1), then float
// after the player keeping their distance on their own side and, every few
// seconds, order their weapon to attack. Once the machinery writes state 2
// (the partner has fallen) the survivor turns to a harder script at the end
// of its current action. They fall at life below 1 or state 255, taking
// their weapon with them, and stay as invisible objects.
//
// The weapon is held by handle; a guardian whose weapon found no slot
// orders nothing.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

// The guardians' state words (besides dormant 254 and fallen 255).
constexpr int32_t kGuardianAppearing = 0;
constexpr int32_t kGuardianFighting = 1;
constexpr int32_t kGuardianAlone = 2;

constexpr uint8_t kGuardianFalling = 250;
constexpr uint8_t kGuardianFallen = 251;

// What tells the two apart besides their scripts.
struct GuardianParams {
  int32_t pictureDef;
  int32_t power;
  int32_t weaponAwakeState;  // written into the weapon when it appears
  float distance;            // kept from the player
  float period;              // p of the approach's speed curve
};

class MachineryGuardian : public WithHitTimers<OBJ_STATUS> {
 public:
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef weapon;
  uint8_t action = 0;
  float velocityX = 0;
  float velocityY = 0;
  uint8_t facingLeft = 0;

 protected:
  MachineryGuardian(float worldX, float worldY, const GuardianParams& params);
  // Takes the weapon into the table and hangs its picture on the guardian's.
  void Arm(OBJ_STATUS* made);

  // One frame of an action 1 and on; false ends the frame without the tail.
  virtual bool RunAction() = 0;
  // The bearer's own copy of its facing into the weapon.
  virtual void TellWeaponFacing() const = 0;
  virtual bool CopiesFacingInTail() const = 0;

  // Toward the point at its distance from the player, on its own side, its
  // speed curve w sin((counter + 20) pi / period).
  void Approach(float speed = 4);
  void Appear();

  float dx_ = 0;  // the player's x - x, folded
  const GuardianParams& params_;

 private:
  void Fall();
  void Tail();
};

class BOSS_MACHINERY_SWORDMAN_SWORD;
class BOSS_MACHINERY_GUARDMAN_SHILEDCORE;

class BOSS_MACHINERY_SWORDMAN : public MachineryGuardian {
 public:
  BOSS_MACHINERY_SWORDMAN(float worldX, float worldY);
  BOSS_MACHINERY_SWORDMAN_SWORD* sword() const;

 private:
  bool RunAction() override;
  void TellWeaponFacing() const override;
  bool CopiesFacingInTail() const override { return true; }
  void Order(uint8_t command, int32_t counter) const;
  void Lunge(float speed);
};

class BOSS_MACHINERY_GUARDMAN : public MachineryGuardian {
 public:
  BOSS_MACHINERY_GUARDMAN(float worldX, float worldY);
  BOSS_MACHINERY_GUARDMAN_SHILEDCORE* core() const;

 private:
  bool RunAction() override;
  void TellWeaponFacing() const override;
  bool CopiesFacingInTail() const override { return false; }
  void Order(uint8_t command, int32_t counter) const;
};
