#pragma once
// EYE_KING: the guardian of the upper part of room 118, a giant eye on the
// fight frame. It floats across the ring in a fixed cycle: a fan of shots
// with strafes (phase 1), a charge dropping bombs (2), the fan again (3) and
// a rise with a homing barrage and a heavy beam (4).
//
// The room set-up makes it at tile (28, 4) when the player enters the upper
// part with event flag 55 clear, then writes the room's three doors into
// doorObjects (door 0 and door 2 shut at the intro, all three open at its
// fall).
#include <cstdint>

#include "guardians/fight_frame.h"

constexpr int32_t kDefEyeKing = 370;
constexpr int32_t kDefEyeKingBomb = 371;
constexpr uint8_t kEyeKingDying = 0xFF;

// Cuts the king and its bomb from the enemy picture.
void DefineEyeKingSprites();

class EYE_KING : public FightFrame {
 public:
  EYE_KING(float tileX, float tileY);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

 protected:
  FightPoint IntroCameraPoint() const override;
  bool RecordEarned() const override;

 private:
  void RunAsleepAndIntro();
  void FanAndStrafe();
  void Charge();
  void Barrage();
  // Direction from the body to the player's body in the ring plane.
  float AimAngle() const;
  void SpawnAfterimage() const;
};
