#pragma once
// OBJ_CAUTION: a warning sign, unseen until the player walks into its zone.
// Then it pops up with a sound and slides along with him on one axis, and
// fades when he leaves; coming back pops it up again.
#include <cstdint>

#include "core/world/obj_status.h"

constexpr int32_t kSeCaution = 50;

class OBJ_CAUTION : public OBJ_STATUS {
 public:
  // All in tiles; followX non-zero: the sign follows the player's x, else
  // his y. The zone's width and height (pixels) live in halfWidth and
  // halfHeight.
  OBJ_CAUTION(float tileX, float tileY, float zoneLeftTiles, float zoneTopTiles, float zoneWidthTiles,
              float zoneHeightTiles, int32_t followX);
  void Update() override;

  // The player's x measured round the ring from the left edge, so a zone may
  // run over the ring's seam.
  bool PlayerInside() const;

  float zoneLeft;
  float zoneTop;
  int32_t followX;
};
