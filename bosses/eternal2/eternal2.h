#pragma once
// BOSS_ETERNAL2: the ice swordsman of room 313, a figure floating above the
// floor of the ring and trailing a red afterglow. It waits until the player
// comes within 200 pixels, holds him still through two talks, shuts the
// entrance and fights in two phases on a fixed cycle:
//   first:  sword circle, flanking swords, ice swords (twice), then the
//           freezing coffin; its life never falls below 1300 here;
//   change: once worn down to 1300, at the end of the running attack, a
//           rain of ice swords while nothing can hurt it;
//   second: sword ring, ice-sword fan, coffin, on repeat.
// Whenever the coffin catches the player it glides beside him and throws
// an ice smash (eternal2_ice.h). Its fall opens both doors, writes flag 78,
// leaves segment 36 and, after three smashes, grants record 14.
//
// `state` is the fight's state word that every attack object watches
// (kEternal2Waiting / kEternal2Fighting / kEternal2Dead); the facing is a
// field of its own.
//
// The room set-up makes it at tile (35, 8) unless flag 78 is set, then
// writes the door the player came in by into entryDoor() (shut at the
// intro) and the other into exitDoor(); both open at its fall.
#include <cstdint>

#include "bosses/eternal2/eternal2_parts.h"
#include "guardians/fight_frame.h"

class BOSS_ETERNAL2 : public FightFrame {
 public:
  // Phases (fightPhase).
  static constexpr uint8_t kWaiting = 0;
  static constexpr uint8_t kIntro = 1;
  static constexpr uint8_t kCoffin = 4;
  static constexpr uint8_t kSwordCircle = 5;
  static constexpr uint8_t kFlankingSwords = 6;
  static constexpr uint8_t kSwordCircle2 = 7;
  static constexpr uint8_t kFlankingSwords2 = 8;
  static constexpr uint8_t kIceSwords = 9;
  static constexpr uint8_t kIceSwords2 = 10;
  static constexpr uint8_t kSmash = 11;
  static constexpr uint8_t kPhaseChange = 21;
  static constexpr uint8_t kFan = 22;
  static constexpr uint8_t kFan2 = 24;
  static constexpr uint8_t kCoffin2 = 26;
  static constexpr uint8_t kCoffin3 = 27;
  static constexpr uint8_t kSwordRing = 28;
  static constexpr uint8_t kSwordRing2 = 29;
  static constexpr uint8_t kSmash2 = 30;
  static constexpr uint8_t kSmash3 = 31;
  static constexpr uint8_t kDying = 254;

  static constexpr int32_t kLifeFloor = 1300;
  static constexpr int32_t kFullLife = 2600;

  // Its drift turns it back toward these heights once it has left them, and
  // inside them moves it up or down at most kDriftInsideSpeed a frame for
  // kDriftFrames frames, so its middle (and the segment it leaves where it
  // falls) keeps between kHighest and kLowest, anywhere round the ring.
  static constexpr float kDriftTop = 260;
  static constexpr float kDriftBottom = 380;
  static constexpr int32_t kDriftFrames = 60;
  static constexpr float kDriftInsideSpeed = 1;
  static constexpr float kHighest = kDriftTop - kDriftFrames * kDriftInsideSpeed;
  static constexpr float kLowest = kDriftBottom + kDriftFrames * kDriftInsideSpeed;

  BOSS_ETERNAL2(float tileX, float tileY);
  void Update() override;
  void TestContacts() override;

  ObjRef& entryDoor() { return doorObjects[0]; }
  ObjRef& exitDoor() { return doorObjects[1]; }

  // The coffin has caught the player: a coffin phase turns into its smash
  // phase from counter 0. Nothing unless the boss is fighting.
  void SwitchToSmash();

  float ySpeed = 0;
  uint8_t facingLeft = 0;
  int32_t smashCount = 0;

 protected:
  FightPoint IntroCameraPoint() const override;
  bool RecordEarned() const override { return smashCount >= 3; }

 private:
  void Wait();
  void Intro();
  void Drift();
  void SwordCircle();
  void FlankingSwords();
  void IceSwords();
  void Coffin();
  void Smash();
  void PhaseChange();
  void SwordRing();
  void Fan();
  void Dying();
  void Tail();
  // Counter + 1; at `length` counter 0 and the next phase of the cycle, or
  // the phase change once the first phase has worn it down.
  void EndAttack(int32_t length);
  void TurnToPlayer();  // facingLeft := the player is to the left
  void SetPicture(int32_t def) const;
  void BlueAfterglow() const;
  void SpawnSword(float wx, float wy, uint8_t mode, float startAngle) const;
  void SpawnIceSword(float wx, float wy, uint8_t mode, float startAngle) const;
  void FinalSparks() const;
};
