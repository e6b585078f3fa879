#pragma once
// The three-bit boss of room 314: a floating body with three bits hovering
// beside its arena. It opens with a thunder strike, then flies from bit to
// bit, each bit sending out a pair of heaven gates when the body arrives
// beside it; once its life is down to 600 or every bit is destroyed, the
// bits burst into rings of gate shots and vanish, and the body settles at
// (1100, 500) and fires waves of moons and laser rows until it falls. The
// fall opens the room's door, writes flag 76 and leaves segment 41 and two
// switches. No talk, music or gauge.
//
// Its state word is the fight mode (0 before the fight, 1 fighting, 2
// falling). The bits live inside the boss, never in OBJ_TABLE; the boss
// talks to a bit only through its command byte (100 v + the bit's phase)
// and counter, and reads its alive flag and place.
#include <array>
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "guardians/fight_frame.h"

constexpr uint8_t kTzsWaiting = 0;
constexpr uint8_t kTzsThunder = 1;
constexpr uint8_t kTzsAtBit0 = 2;  // 2 + the bit it flies to
constexpr uint8_t kTzsSettling = 5;
constexpr uint8_t kTzsMoonsAndLasers = 6;
constexpr uint8_t kTzsFalling = 254;

constexpr int32_t kTzsFighting = 1;
constexpr int32_t kTzsFallen = 2;

// A bit's phases, the low part of its command byte.
constexpr uint8_t kTzsBitDormant = 0;
constexpr uint8_t kTzsBitShow = 1;
constexpr uint8_t kTzsBitFireGates = 2;
constexpr uint8_t kTzsBitRelease = 3;
constexpr uint8_t kTzsBitGone = 4;

// Door field 0: the door the fall opens.
constexpr int32_t kTzsExitDoor = 0;

constexpr int32_t kTzsBits = 3;
constexpr float kTzsSettleX = 1100;
constexpr float kTzsSettleY = 500;

// The hit rule of the boss and its bits: a player attack other than the
// whole-screen blast, while the cooldown is 0, costs its power, flashes the
// target for 20 frames and holds further blows off for its re-hit interval.
void TakeTzsHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);

class BOSS_TZS_BIT : public WithHitTimers<OBJ_STATUS> {
 public:
  BOSS_TZS_BIT() : WithHitTimers<OBJ_STATUS>(1) {}
  ~BOSS_TZS_BIT() override;
  // variant = 100 v for bit v (0-2), its picture and colour.
  void InitTzsBit(float tileX, float tileY, int32_t variant);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // The boss's order: the phase (with the bit's own 100 v) from counter 0.
  void Order(uint8_t phase) {
    command = static_cast<uint8_t>(bitIndex() * 100 + phase);
    counter = 0;
  }
  int32_t bitIndex() const { return command / 100; }
  int32_t phase() const { return command % 100; }

  uint8_t command = 0;
  uint32_t glowSprite = 0;
  int32_t hoverFrames = 0;

 private:
  void Burst();
  void Release();
};

class BOSS_TZS : public FightFrame {
 public:
  BOSS_TZS(float tileX, float tileY);
  ~BOSS_TZS() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  std::array<BOSS_TZS_BIT, kTzsBits> bits;
  uint32_t coreSprite = 0;
  uint32_t glowSprite = 0;
  float targetX = 0, targetY = 0;
  float baseY = 0;
  int32_t moveFrames = 0;
  int32_t hoverFrames = 0;

 protected:
  FightPoint IntroCameraPoint() const override { return {x, y}; }

 private:
  void Wait();
  void Thunder();
  void SpawnBolts() const;
  void FlyAmongTheBits();
  void ChooseNextBit(int32_t current);
  void AimAt(int32_t bit);
  void Settle();
  void MoonsAndLasers();
  void Fall();
  void ShowFlashAndCore();
};

// The room's pictures 370-374 (core overlay, body, the three bits).
void DefineTzsSprites();
