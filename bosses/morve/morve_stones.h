#pragma once
// What flies round the black hole once few ring segments stand.
//
// BOSS_MORVE_STONE is drawn in from far out on the ring toward the centre, 4
// pixels of height a frame, drifting back along the ring. It hurts the
// player who touches it (30, thrown at 4), is broken by 100 points of his
// attacks (never by a stamp), destroyed by a capturing shot it meets (0x80),
// and bursts near the centre and once the fight's stage reaches 8; it stays
// on invisibly for 30 frames so that its burst keeps its parent.
//
// BOSS_MORVE_BHSHOT2 is a vortex moving outward from the black hole. One that
// touches the player captures him: it draws him into its centre, holds him
// while the screen goes black and lets him go with a spark burst, a quake
// and a loss of 80. It destroys the stones it crosses, and every vortex
// vanishes once the stage reaches 8.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

class BOSS_MORVE_STONE : public WithHitTimers<OBJ_STATUS> {
 public:
  // look 0-3 picks its picture.
  BOSS_MORVE_STONE(float worldX, float worldY, int32_t look);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  int32_t look;

 private:
  void Burst();
};

class BOSS_MORVE_BHSHOT2 : public ESHOT_OBJ {
 public:
  static constexpr int32_t kCaptured = 1;

  // At `fraction` of the ring's circumference, which it keeps as the ring
  // shrinks.
  BOSS_MORVE_BHSHOT2(float fraction, float worldY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // life is the capture clock.
  int32_t captureClock() const { return life; }

  float fraction;

 private:
  void SpawnSwirl();
  void HoldThePlayer();
};
