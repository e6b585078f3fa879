#pragma once
// The flower of room 402: a glowing core ringed by eight petals and four
// orbiting bits. It lies dark until the player comes within 80 pixels, then
// lights its petals, shuts the entry door, wakes its bits and fires a ring
// of shots. Then it alternates two rushes (spinning, drifting toward where
// the player stood, its petals turned into blades) with a volley of its
// surviving bits or, once three or more bits are destroyed, a ring of shots
// that revives them. Only the core can be hurt. No talk, music or gauge; at
// its end it bursts for three seconds, opens both doors and writes flag 64.
//
// The petals and bits live inside the boss, never in OBJ_TABLE: the boss
// updates and tests them, and no other object's test finds them (theirs
// find the others). Its state word is the glow switch: 2 dark, else lit.
#include <array>
#include <cstdint>

#include "bosses/flower/flower_bits.h"
#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "guardians/fight_frame.h"

constexpr uint8_t kFlowerDormant = 0;
constexpr uint8_t kFlowerAwakening = 1;
constexpr uint8_t kFlowerRushForward = 2;
constexpr uint8_t kFlowerRushBackward = 3;
constexpr uint8_t kFlowerVolley = 4;
constexpr uint8_t kFlowerShotRing = 5;
constexpr uint8_t kFlowerDying = 255;

constexpr int32_t kFlowerDark = 2;

// Door fields: the entry door (created open) and the exit door (created shut).
constexpr int32_t kFlowerEntryDoor = 0;
constexpr int32_t kFlowerExitDoor = 1;

constexpr int32_t kFlowerPetals = 8;
constexpr int32_t kFlowerBits = 4;
constexpr uint32_t kWordPetalBlade = 0x08430028;

// Cuts the petal's blade, and its mirror, from the enemy picture.
void DefineFlowerSprites();

// A petal: harmless (collision word 0) except in the middle of a rush, and
// never hurt; a struck petal only holds attacks off for their re-hit
// interval.
class BOSS_FLOWER_BODY : public WithHitTimers<ESHOT_OBJ> {
 public:
  BOSS_FLOWER_BODY();
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

class BOSS_FLOWER : public FightFrame {
 public:
  BOSS_FLOWER(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  std::array<BOSS_FLOWER_BODY, kFlowerPetals> petals;
  std::array<BOSS_FLOWER_BIT, kFlowerBits> bits;
  float rushDirection = 0;

 protected:
  FightPoint IntroCameraPoint() const override { return {x, y}; }

 private:
  bool StartSprites();
  void Sleep();
  void Awaken();
  void Rush();
  void Volley();
  void ShotRing();
  void Die();
  void FireRing(int32_t destructible) const;
  void Glow();
  void Drift();
  void PlaceBits();
};
