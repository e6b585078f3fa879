#pragma once
// The eternal's swords and what they leave behind.
//
// ENE_ETERNAL_SWORD spins in place, turns on the player and flies at him;
// ENE_ETERNAL_SWORD2 makes one turn and flies straight on along the heading
// it was given. Both fly in the ring plane, stick where they meet a wall
// (leaving an ice shard) and fade out six seconds later; one that meets no
// wall ends once it has flown off the map's rows. Each carries a blade
// (ENE_ETERNAL_SWORD_H), which the knights carry too.
//
// Every one of them holds the guardian by a checked handle and ends on its
// clear signal (or once the handle reads empty): swords and knights burst
// over 30 frames, shards shatter at once.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

// The blade: an invisible segment of half length 50 along its owner's
// picture that hurts the player and that no attack reaches. The owner
// copies its position in and runs its test.
class ENE_ETERNAL_SWORD_H : public ESHOT_OBJ {
 public:
  ENE_ETERNAL_SWORD_H(int32_t power, Knockback knockback);
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
  // Starts the blade's sprite on the owner's; false when the pool is full.
  bool Attach(uint32_t ownerSprite);
};

// What both sword classes share: the spin, the flight with its wall test,
// the fade once stuck and the death.
class EternalSword : public WithHitTimers<OBJ_STATUS> {
 public:
  static constexpr int32_t kStateStuck = 0x20;

  void Update() override;
  // TakeSwordHit: the player's body costs the sword his power and shows the
  // sparks; an attack out of cooldown costs its power, whatever its kind.
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  // TestSwordContactsAfterCooldown: the cooldown holds back the body's test
  // and the blade's; -1 (set when the stuck sword fades) never reaches 0.
  void TestContacts() override;

  ObjRef owner;
  // Ring-plane pixels a frame along the heading, before the ring scale.
  float speed = 0;
  // The drawn angle and the direction of flight.
  float heading = 0;
  ENE_ETERNAL_SWORD_H blade;

 protected:
  EternalSword(float worldX, float worldY, ObjRef guardian, int32_t startCounter);
  // The main sprite at the ring projection, turned to `angle`, and the blade.
  void StartSprites(float angle);
  // The spin and the start of the flight, by counter.
  virtual void Steer() = 0;

 private:
  void Fly();
  void StayStuck();
};

class ENE_ETERNAL_SWORD final : public EternalSword {
 public:
  // startCounter below 0 spins it longer before it aims.
  ENE_ETERNAL_SWORD(float worldX, float worldY, ObjRef guardian, int32_t startCounter);

 private:
  void Steer() override;
};

class ENE_ETERNAL_SWORD2 final : public EternalSword {
 public:
  ENE_ETERNAL_SWORD2(float worldX, float worldY, ObjRef guardian, float heading);

 private:
  void Steer() override;
};

// The ice a stuck sword leaves, 40 pixels off the wall toward the arena's
// middle height (y 400): it hurts the player, nothing hurts it, it turns the
// guardian's rings into shots, and it shatters after six seconds.
class ENE_ETERNAL_SWORD_ICE : public ESHOT_OBJ {
 public:
  ENE_ETERNAL_SWORD_ICE(float worldX, float worldY, ObjRef guardian);
  void Update() override;
  void TestContacts() override;

  ObjRef owner;

 private:
  void Shatter();
};
