#pragma once
// The flower's four bits and the shot it and its bits fire.
//
// BOSS_FLOWER_BIT: a glowing orb circling the flower's core, placed and
// commanded by the boss through its mode byte; it can be destroyed (state
// word 1) and revived by the boss. It lives inside the boss, never in
// OBJ_TABLE: the boss runs its Update and TestContacts.
//
// BOSS_FLOWER_SHOT: a streak flying straight in the ring plane and bouncing
// off every shot-stopping chip until it touches the player or, in its
// destructible kind, a player attack. It has no time limit and outlives the
// boss.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

// Bit modes, written by the boss.
constexpr uint8_t kBitDormant = 0;
constexpr uint8_t kBitAwakening = 1;
constexpr uint8_t kBitIdle = 2;
constexpr uint8_t kBitReviving = 5;
constexpr uint8_t kBitFireDestructible = 11;
constexpr uint8_t kBitFireOrdinary = 12;
constexpr uint8_t kBitInert = 255;

// A bit's condition (its state word).
constexpr int32_t kBitAlive = 0;
constexpr int32_t kBitDestroyed = 1;
constexpr int32_t kBitAsleep = 2;

class BOSS_FLOWER_BIT : public WithHitTimers<OBJ_STATUS> {
 public:
  BOSS_FLOWER_BIT();
  // The boss hands the bit its sprite once, then places it every frame
  // before calling Update.
  void TakeSprite(uint32_t sprite);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // A new command: the mode starts at its first frame.
  void Command(uint8_t newMode) {
    mode = newMode;
    counter = 0;
  }

  uint8_t mode = kBitDormant;

 private:
  void Awaken(bool reviving);
  void Fire(bool destructible) const;
};

// flag 0: ordinary (player attacks pass through it); 1: destructible.
class BOSS_FLOWER_SHOT : public ESHOT_OBJ {
 public:
  BOSS_FLOWER_SHOT(float planeX, float planeY, float angle, int32_t destructible);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float angle;
  int32_t destructible;

 private:
  void Bounce(float pushOutY);
};
