#pragma once
// RECOVEREFFECT_OBJ: RECONSTRUCTOR's 120-frame ritual. Light gathers on the
// player; at its last frame 100 SEIN become 100 LIFE (up to the maximum).
// A knock-back before then (the player's actionFrames at 0) ends it with no
// exchange and no cost. Not an attack: it touches nothing.
#include "core/world/obj_status.h"

class RECOVEREFFECT_OBJ : public OBJ_STATUS {
 public:
  RECOVEREFFECT_OBJ();
  void Update() override;
};

constexpr int32_t kRecoverFrames = 120;
constexpr int32_t kRecoverAmount = 100;  // LIFE gained and SEIN spent
