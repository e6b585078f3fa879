#pragma once
// LYCORIS STABBER's blades. Each lives 17 frames with an invisible hit
// circle of 12 world pixels, leaves a glowing trail, and breaks on the first
// target or wall it meets. SHOTKNIFE_OBJ keeps a world velocity, so it
// follows the ring's curve; SHOTKNIFE2_OBJ flies straight on the screen.
#include "player/attack_obj.h"

class SHOTKNIFE_OBJ : public ATTACK_OBJ {
 public:
  SHOTKNIFE_OBJ(float x, float y, float vx, float vy);
  void Update() override;
  void OnContact(OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite) override;

  float vx;
  float vy;  // positive = outward
};

class SHOTKNIFE2_OBJ : public ATTACK_OBJ {
 public:
  SHOTKNIFE2_OBJ(float x, float y, float speed, float screenAngle);
  void Update() override;
  void OnContact(OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite) override;

  float speed;  // world pixels per frame at the local ring scale
  float screenAngle;
};

// Both knives' reaction: a burst per kind of thing touched (body, then shot
// or shot barrier), then the knife is gone.
void KnifeOnContact(ATTACK_OBJ& knife, uint32_t ownSprite, uint32_t targetSprite);
