#pragma once
// SHOTBREAKER_OBJ: SEAL BREAKER's shock wave in front of the player. Its
// chip box stays where the wave started while its hit circle, parented to
// the picture, moves with him; 18 frames. It marks seals with kind 3 over
// whatever they held, so one wave opens a whole chain.
#include "player/attack_obj.h"

class SHOTBREAKER_OBJ : public ATTACK_OBJ {
 public:
  SHOTBREAKER_OBJ() : ATTACK_OBJ(1) {}
  void Update() override;
  void OnContact(OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite) override {
    HitSparkOnContact(*this, target, ownSprite, targetSprite);
  }
};

// Power of a wave fired with this much SEIN: three times it, at most 150.
int32_t SealBreakerPower(int32_t sein);
