#pragma once
// OBJ_SWITCH: a timed switch. An accepted hit turns it on for its on-time;
// then it rests for 30 frames and goes idle. Whole seconds left show as
// bright dots circling it. Gates add up their switches' timers.
#include <cstdint>

#include "objects/obj_hittarget.h"

constexpr int32_t kSwitchRestFrames = 30;

class OBJ_SWITCH : public OBJ_HITTARGET {
 public:
  OBJ_SWITCH(float tileX, float tileY, int32_t onTime, int32_t colourKind);
  ~OBJ_SWITCH() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;

  // 0 idle; > 0 frames left on; -30..-1 resting, counting up to 0.
  int32_t& timer() { return life; }
  int32_t timer() const { return life; }
  int32_t& onTime() { return power; }
  // Its glow is definition 302 + colour kind, its bright dots 327 + kind.
  int32_t colourKind() const { return state; }

  uint32_t haloSprite = 0;
  uint32_t lightSprite = 0;

 private:
  void ShowIdle(int32_t c, int32_t dots);
  void ShowOn(int32_t c, int32_t dots);
};
