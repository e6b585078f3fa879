#pragma once
// OBJ_DASHSEAL: an invisible room controller marking a rectangle of tiles in
// which the player cannot dash. The rectangle shows a pattern scrolling
// outward; pressing DASH inside it flashes the seal.
//
// Fields as the seal uses them: x, y the rectangle's left and top edge in
// world pixels; halfWidth and halfHeight its full width and height; life the
// flash cooldown; counter the frames since creation (the scroll); state 0
// active, anything else inactive. No sprites.
#include "core/world/obj_status.h"

class OBJ_DASHSEAL : public OBJ_STATUS {
 public:
  // A rectangle of whole tiles; marks in the record that a seal was met.
  OBJ_DASHSEAL(float tileX, float tileY, float widthTiles, float heightTiles);
  void Update() override;

  // Whether the player's position lies in the rectangle, across the seam too.
  bool Covers(float px, float py) const;
};

// What a seal shows, for the rooms whose seal is not this object: the flash
// when DASH is pressed inside it (its sound and 16 sparks at the player's
// picture, sized by his ring scale) and one mark of the scrolling pattern at
// a world point, shown for two frames fading from alpha.
void FlashDashSeal(float ringScale);
void SpawnDashSealMark(float worldX, float worldY, float alpha);
