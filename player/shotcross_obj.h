#pragma once
// LILIE KREUZ: a spinning cross that waits on the player for eight frames,
// flies out and slows down, drifts, turns back and homes on him until he
// catches it. Only one is out at a time: MY_STATUS::crossInFlight is set
// for the object's whole life. SHOTCROSSB_OBJ is the companion circle of 60
// world pixels around the player during the first eight frames.
#include <array>

#include "player/attack_obj.h"

// SHOTCROSS_OBJ::state.
enum CrossState : int32_t {
  kCrossThrown = 0,        // hurts, probes chips, follows the schedule
  kCrossEndRequested = 1,  // hits used up or flight over
  kCrossCaught = 2,
  kCrossEndingOnWay = -1,     // harmless, homing, pictures shrinking
  kCrossEndingAtPlayer = -2,  // harmless, on the body, pictures shrinking
};

class SHOTCROSS_OBJ : public ATTACK_OBJ {
 public:
  SHOTCROSS_OBJ(float heading, int32_t hopFlag);
  ~SHOTCROSS_OBJ() override;
  void Update() override;
  void OnContact(OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite) override;

  // framesToLive holds the hit-stop: frames left of slowed, harmless spin.
  int32_t& hitStop() { return framesToLive; }

  float speed = 0;  // world pixels per frame at the local ring scale
  float heading;    // sprite angle of the flight
  // Follows the cross to test chips with its larger box; its main sprite is
  // the spinning anchor the pictures hang on.
  OBJ_STATUS probe;
  uint32_t centreSprite = 0;
  std::array<uint32_t, 2> barSprites{};
  int32_t hopFlag;
  int32_t hitsLeft = 8;
  uint8_t facingLeft = 0;

 private:
  void ProbeChips();
  void FollowSchedule();
  void StartEnd();
  void LeaveTrail();
};

class SHOTCROSSB_OBJ : public ATTACK_OBJ {
 public:
  SHOTCROSSB_OBJ();
  ~SHOTCROSSB_OBJ() override;
  void Update() override;
  void OnContact(OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite) override {
    HitSparkOnContact(*this, target, ownSprite, targetSprite);
  }

  std::array<uint32_t, 2> barSprites{};
  uint8_t facingLeft = 0;
};
