/*
 * Shows a warning sign while the player is inside a rectangular zone. The frame counter holds the
 * whole state: 0 means hidden, so entering plays the sound and shows the sign, and leaving fades
 * it out and sets the counter back to 0. In between, the sign follows the player along one axis
 * and shrinks from its first large size.
 */
#include "objects/obj_caution.h"

#include <algorithm>

#include "core/map/map_data.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefSign = 521;
constexpr float kHiddenDepth = 0.6f;
constexpr float kShownDepth = 0.11f;
constexpr int32_t kFadeFrames = 16;

// 3.5 times its size on the first frame, settling at 1.5 after 8 frames.
float PopScale(int32_t framesInside) {
  // Frame 4 gives 2.5, and from frame 8 on the lower bound holds the sign at 1.5.
  return std::clamp(static_cast<float>(8 - framesInside) * 0.25f + 1.5f, 1.5f, 4.0f);
}

}  // namespace

OBJ_CAUTION::OBJ_CAUTION(float tileX, float tileY, float zoneLeftTiles, float zoneTopTiles, float zoneWidthTiles,
                         float zoneHeightTiles, int32_t followX)
    : OBJ_STATUS(0), zoneLeft(zoneLeftTiles * kTileSize), zoneTop(zoneTopTiles * kTileSize), followX(followX) {
  x = tileX * kTileSize + 20;
  y = tileY * kTileSize + 20;
  // These two hold the zone's full width and height, not halves; PlayerInside measures them from
  // the left and top edges.
  halfWidth = zoneWidthTiles * kTileSize;
  halfHeight = zoneHeightTiles * kTileSize;
  if (!AcquireMainSprite()) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefSign, 0, 1);
  PlaceOnRing(s, x, y, kHiddenDepth);
  SetAdditive(s);
  s.color.a = 0;
}

bool OBJ_CAUTION::PlayerInside() const {
  // The distance is measured round the map, so a zone may cross the seam. With its left edge at
  // 400 and three tiles of width, the player is inside between 400 and 520, edges excluded.
  const float along = WrapDeltaX(zoneLeft, gamePlayer.x);
  return along > 0 && along < halfWidth && gamePlayer.y > zoneTop && gamePlayer.y < zoneTop + halfHeight;
}

void OBJ_CAUTION::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (!PlayerInside()) {
    // Only the first update outside starts the fade, because the counter is 0 from then on.
    if (counter != 0) nobra::FadeSpriteAlpha(s, kFadeFrames, 1, 0);
    counter = 0;
    return;
  }
  if (counter == 0) {
    StartEffectSound(kSeCaution);
    // Full alpha at once, also when the player comes back during the fade-out.
    nobra::FadeSpriteAlpha(s, 0, 1, 1);
  }
  if (followX)
    x = gamePlayer.x;
  else
    y = gamePlayer.y;
  // PlaceOnRing supplies the scale for this position, so it has to run before the pop size is
  // multiplied in.
  const float scale = PlaceOnRing(s, x, y, kShownDepth).scale;
  const float k = scale * PopScale(counter);
  s.scale = {k, k};
  counter += 1;
}
