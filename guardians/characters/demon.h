#pragma once
// ENE_DEAMON: the peaceful demon at the top of room 413. The first time the
// player climbs within its reach of height it locks him, shows itself with a
// pan of the camera and a talk, and lets him go; touched, it talks again,
// fades and leaves segment 47. It can neither be hurt nor hurt.
#include <cstdint>

#include "core/world/obj_status.h"

constexpr int32_t kDefDeamon = 370;
constexpr int32_t kDeamonSegment = 47;

// Cuts the demon from the enemy picture.
void DefineDeamonSprite();

class ENE_DEAMON : public OBJ_STATUS {
 public:
  // `life` is the first-sight timer (0 not started), `counter` the aura
  // timer and, once touched (`state` 1), the leaving timer.
  ENE_DEAMON(float tileX, float tileY);
  ~ENE_DEAMON() override;
  void Update() override;

 private:
  void RunFirstSight(float dx);
  bool holdsButtons_ = false;
};
