/*
 * Puts a motionless boss figure into the room and plays a short, fixed series of pictures on it.
 * The constructor does all the placing; after that the frame counter alone drives the changes.
 */
#include "bosses/eternal2/eternal2_remains.h"

#include "bosses/eternal2/eternal2_parts.h"
#include "core/map/map_data.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"

namespace {

constexpr float kDepth = 0.6f;

}  // namespace

BOSS_ETERNAL2_COLLAPSE::BOSS_ETERNAL2_COLLAPSE(float tileX, float tileY) {
  if (!AcquireMainSprite()) return;
  // Its pictures are cut again, so it never depends on an earlier fight.
  DefineEternal2Sprites();
  // The added half tile puts the figure's centre in the middle of the tile.
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  halfWidth = halfHeight = 40;
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::CurrentPos = {at.screenX, at.screenY, kDepth};
  nobra::InitSprite(s, kDefE2Stand, 0, 1);
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale, at.scale};
  nobra::ComputeSpriteTransform(s, true);
}

// The counter is tested before it grows, so the first change falls on the 61st update. After 80 no
// test matches and the last pose stays.
void BOSS_ETERNAL2_COLLAPSE::Update() {
  const int32_t sprite = static_cast<int32_t>(mainSprite);
  if (counter == 60) nobra::SetSpriteDefAt(sprite, kDefE2DrawSword);
  if (counter == 68) nobra::SetSpriteDefAt(sprite, kDefE2StandMirrored);
  if (counter == 74) nobra::SetSpriteDefAt(sprite, kDefE2DrawMirrored);
  if (counter == 80) nobra::SetSpriteDefAt(sprite, kDefE2PoseMirrored);
  counter += 1;
}
