#pragma once
// BOMBER_OBJ: SONNENSTRAHL, a 180-frame sequence on the player. Two seconds
// of gathering light, then at counter 60 the blast: a sun disc grows from
// the player over the whole screen while its power falls from 300 to 10,
// and at counter 30 every breakable and seal chip of the room is marked with
// kind 7. Until the blast a knock-back (which zeroes the player's
// actionFrames) ends it at no cost; from the blast on it always runs out.
#include "player/attack_obj.h"

class BOMBER_OBJ : public ATTACK_OBJ {
 public:
  BOMBER_OBJ();
  void Update() override;

  // The sun (hitSprites[0]): invisible to contacts until the blast.
  uint32_t sun() const { return hitSprites[0]; }
};

// Counter values of the sequence.
constexpr int32_t kSunBlastFrames = 180;
constexpr int32_t kSunBlastGatherEnd = 120;  // particles while above
constexpr int32_t kSunBlastBlast = 60;
constexpr int32_t kSunBlastMarkChips = 30;
constexpr int32_t kSunBlastWhiten = 20;
