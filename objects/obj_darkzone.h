#pragma once
// OBJ_DARKZONE: an invisible room controller that makes its room dark. It drives darknessOn and darknessColor, which
// the in-game frame turns into a darkness layer over the world with holes cut by the light sprites (7001-7300), gives
// the player a light of his own, and fades between dark and light when the room's power switch calls StartFade. Sprite
// 7302 shows the layer; the zone's end switches the darkness off.
#include <cstdint>

#include "core/world/obj_status.h"

class OBJ_DARKZONE : public OBJ_STATUS {
 public:
  // Starts light when the power is on, else dark.
  OBJ_DARKZONE();
  ~OBJ_DARKZONE() override;
  void Update() override;
  // From the present darkness toward light (power on), or from full light
  // toward the pulse's darkness (power off).
  void StartFade(uint8_t powerOn);

  // state values; life holds the fade level 0-31 and counter the frames
  // since creation (the pulse); mainSprite is the player's light.
  static constexpr int32_t kDark = 0;
  static constexpr int32_t kLight = 1;
  static constexpr int32_t kFadingToDark = 2;
  static constexpr int32_t kFadingToLight = 3;

  // The darkness of state kDark this frame: 12-48, one period in 180 frames.
  int32_t Pulse() const;
};

// Sprite 7302: the screen layer that multiplies the world by the darkness.
constexpr int32_t kDarknessLayerSprite = 7302;

// Grey level v (0-255) as an opaque ARGB colour, the darkness's fill.
constexpr uint32_t GreyArgb(uint32_t v) { return 0xff000000u | (v << 16) | (v << 8) | v; }
