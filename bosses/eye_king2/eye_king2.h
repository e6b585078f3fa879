#pragma once
// BOSS_EYEKING2: the giant eye's second fight, in the lower part of room 118.
// It summons rings of satellite eyes (BOSS_EYEKING2_BITEYE), fans and
// strafes, charges dropping fire bombs and sweeps the room with a laser, in
// the cycle 2 -> 3 -> 9 -> 5 -> 6 -> 8 -> 2. Its record needs 50 satellite
// eyes destroyed by the player in the one fight.
//
// Its main sprite is an invisible anchor; the eye picture and the hit circle
// hang from it. Its `state` is a plain word the eyes and lasers read: 0
// before the fight, 1 fighting, 2 dying (their end signal). Summons hold the
// boss through an ObjRef, so a boss that is gone reads as the end too.
#include <cstdint>

#include "guardians/fight_frame.h"

constexpr int32_t kDefEyeKing2 = 370;
constexpr int32_t kDefBitEye = 371;
constexpr uint8_t kEyeKing2Dying = 0xFE;

// The boss's and the eyes' state words.
constexpr int32_t kEyeStateWaiting = 0;
constexpr int32_t kEyeStateFighting = 1;
constexpr int32_t kEyeStateDying = 2;

// Eyes destroyed by the player in one fight for the record.
constexpr int32_t kEyesForRecord = 50;

// Cuts the king and its satellite eye from the enemy picture.
void DefineEyeKing2Sprites();

class BOSS_EYEKING2 : public FightFrame {
 public:
  BOSS_EYEKING2(float tileX, float tileY);
  ~BOSS_EYEKING2() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // Written by the room set-up with the doors; never owned.
  ObjRef floorWall;
  bool facingLeft = false;
  int32_t eyesDestroyed = 0;
  uint32_t eyeSprite = 0;

 protected:
  FightPoint IntroCameraPoint() const override;
  bool RecordEarned() const override { return eyesDestroyed >= kEyesForRecord; }

 private:
  void RunAsleepAndIntro();
  void Summon();
  void FanAndStrafe();
  void Charge();
  void Laser();
  void Die();
  void PlaceAnchor();
  void Face() { facingLeft = playerDx < 0; }
  float AimAngle() const;
  void SpawnDropAfterimage() const;
  void SpawnEyeGhost() const;
  void SpawnGatheringParticles() const;
};

// A satellite eye. It orbits the boss, then flies free three times (speeding
// up, braking, turning on the player, a needle and a short laser), then
// bursts into three fire bombs. Destroyed by a player attack it adds one to
// its boss's count.
class BOSS_EYEKING2_BITEYE : public WithHitTimers<OBJ_STATUS> {
 public:
  BOSS_EYEKING2_BITEYE(float worldX, float worldY, float orbitAngle, uint8_t kind, const BOSS_EYEKING2* owner);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  ObjRef owner;
  uint8_t mode;
  float orbitAngle;
  float eyeAngle = 0;
  float velocityX = 0, velocityY = 0;
  float targetX = 0, targetY = 0;
  bool facingLeft = false;

 private:
  void Burst(bool asDeath);
  void Orbit(const BOSS_EYEKING2* boss);
  void Fly();
  void Tail();
  void FireNeedle();
};
