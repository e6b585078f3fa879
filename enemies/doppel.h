#pragma once
// The doppel: a sword fighter that faces the player with its guard up and
// parries every attack but the seal breaker and the sun blast, answering at
// once with a counter-slash. Every 120 frames it lunges with a weak thrust
// and, when the thrust lands, follows with a heavy slash; only during the
// lunge is it open. The body never hurts: its blade, ENE_DOPPEL_ATTACK, is a
// hit box embedded in it and armed for each strike.
// ENE_DOPPEL_STOP is the copy placed while time stands still: it stands,
// flashes and takes damage, nothing more.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

// The blade. life is its re-hit countdown against objects; state 0 off,
// 1 spent (it touched the player), 2 slash, 3 thrust.
class ENE_DOPPEL_ATTACK : public ESHOT_OBJ {
 public:
  ENE_DOPPEL_ATTACK();
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};

class ENE_DOPPEL : public WithHitTimers<OBJ_STATUS> {
 public:
  enum Stance : int32_t { kGuard = 0, kLunge = 1, kSlash = 2, kCounterSlash = 3, kDying = 4 };

  // On the floor of the tile below: y is the tile's top + 6.
  ENE_DOPPEL(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // flashFrames: positive a hit flash that freezes it; -16..-1 the frames of
  // a counter-slash, counting up.
  ENE_DOPPEL_ATTACK blade;
  int32_t stance = kGuard;
  float speedX = 0;
  float speedY = 0;

 private:
  void FacePlayer(float toPlayer);
  void Strike(int32_t def, float hurtY, float bladeX, float bladeY, int32_t bladeState, int32_t bladePower,
              float knockX, float knockY, int32_t stun);
  void Guard(float toPlayer);
  void Lunge();
  void Slash(float toPlayer);
  void CounterSlash(float toPlayer);
  void Move();
  void SpawnLungeAfterimage();
  void SpawnSlashFlash();
};

class ENE_DOPPEL_STOP : public WithHitTimers<OBJ_STATUS> {
 public:
  ENE_DOPPEL_STOP(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};
