#pragma once
// OBJ_ZONDECURSOR: a hidden marker at a tile that shows itself only inside a
// revealing field (ZONDE's observation field): it pops up with a sound,
// pulses while inside, and fades away when the field leaves or ends. It has
// no effect of its own.
#include "core/world/obj_status.h"

class OBJ_ZONDECURSOR : public OBJ_STATUS {
 public:
  // Tile coordinates; the marker stands at the tile's centre.
  OBJ_ZONDECURSOR(float tileX, float tileY);
  void Update() override;
};

// Markers take their sprite from the band drawn in front of the front tiles.
constexpr int32_t kZondeCursorSpriteFirst = 6600;
constexpr int32_t kZondeCursorSpriteEnd = 7000;
constexpr int32_t kSeZonde = 50;
constexpr uint32_t kSoundOnceZonde = 0x4000;
