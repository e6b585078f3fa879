#pragma once
// NEEDLEEFFECT_OBJ: STONE WILL. Sixty frames of build-up (a spiral drawn
// inward, needles lighting up in pairs), then the activation: 500 frames of
// stoneWillFrames for 100 SEIN. The needles then fade out pair by pair as
// the protection runs down. A knock-back up to and including the frame of
// the activation ends it with no protection and no cost. Not an attack.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"

class NEEDLEEFFECT_OBJ : public OBJ_STATUS {
 public:
  NEEDLEEFFECT_OBJ();
  void Update() override;

  enum Phase : int32_t { kBuildUp = 0, kActive = 1, kFadingOut = 2 };

  // Effect sprites on the main sprite, living as long as it does: six
  // needles around the player, then the centre.
  std::array<int32_t, 7> orbitSprites{};

 private:
  void BuildUp();
  void WhileActive();
  void FadeOut();
};

constexpr int32_t kStoneWillBuildUp = 60;
constexpr int32_t kStoneWillFrames = 500;
constexpr int32_t kStoneWillCost = 100;
