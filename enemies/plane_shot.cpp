/*
 * Starts and follows shots whose position lives in their sprite, and draws the puff of the guns
 * that fire them. StartPlaneShot runs once per shot; from then on the sprite's speed moves it.
 * FollowPlaneSprite copies the place back to the world and returns the ring scale there, which
 * SetPlaneSpeed takes to keep the speed in step.
 */
#include "enemies/plane_shot.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_status.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "enemies/enemy_frame.h"
#include "objects/stage_sprites.h"

// A point at (300, 400) is 500 from the centre, so with a radius of 1000 its scale is 0.5.
float PlaneScaleAt(float screenX, float screenY) {
  return std::sqrt(screenX * screenX + screenY * screenY) / gameMap.radius;
}

float FollowPlaneSprite(OBJ_STATUS& shot) {
  const nobra::Sprite& s = nobra::SpritePool[shot.mainSprite];
  const PlanePoint at = gameMap.ScreenToWorld(s.pos.x, s.pos.y);
  shot.x = WrapIntoRing(at.x, static_cast<float>(gameMap.circumference));
  shot.y = at.y;
  return PlaneScaleAt(s.pos.x, s.pos.y);
}

bool StartPlaneShot(OBJ_STATUS& shot, float screenX, float screenY, float angle, float speedFactor) {
  const PlanePoint at = gameMap.ScreenToWorld(screenX, screenY);
  shot.x = WrapIntoRing(at.x, static_cast<float>(gameMap.circumference));
  shot.y = at.y;
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    shot.alive = 0;
    return false;
  }
  shot.mainSprite = static_cast<uint32_t>(index);
  // A shot built without hit sprites has no first entry to fill.
  if (shot.hitSpriteCount > 0) shot.hitSprites[0] = shot.mainSprite;
  nobra::CurrentPos = {screenX, screenY, kDepthEnemyShot};
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, kDefNeedleShot, kWordEnemyShot, 1);
  SetSpriteAngle(s, angle);
  const float k = PlaneScaleAt(screenX, screenY);
  s.scale = {k, 4 * k};
  SetPlaneSpeed(s, speedFactor, k);
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  return true;
}

void SetPlaneSpeed(nobra::Sprite& s, float speedFactor, float k) {
  s.speed = speedFactor * k;
  s.speedDelta = 0;
  s.speedTarget = 0;
}

void SpawnMuzzlePuff(uint32_t parent, float localX, float localY, float lightAlpha, float localZ, float grey,
                     nobra::Vec2 scale) {
  constexpr int32_t kPuffFrames = 16;
  constexpr int32_t kLightFade = 30;
  const int32_t index = SpawnEffectSprite(kPuffFrames, kDefHalo, 1, {localX, localY, localZ});
  if (index == 0) return;
  nobra::Sprite& puff = nobra::SpritePool[index];
  puff.parent = static_cast<int32_t>(parent);
  nobra::SetSpriteColor(puff, {grey, grey, grey, 1}, kPuffFrames, nobra::ColorRGBA{0, 0, 0, 1});
  nobra::SetSpriteBlend(puff, 3);
  puff.scale = scale;
  const int32_t light = nobra::FindFreeSprite(kLightSpriteFirst, kLightSpriteEnd);
  if (light == 0) return;
  nobra::Sprite& l = nobra::SpritePool[light];
  // Copied once the puff has its parent and scale, so the light takes those over; blend, colour
  // and lifetime follow, or the copy would overwrite them.
  nobra::CopySprite(l, index);
  nobra::SetSpriteBlend(l, 1);
  nobra::SetSpriteColor(l, {1, 1, 1, lightAlpha}, kLightFade, nobra::ColorRGBA{1, 1, 1, 0});
  // Ends the light together with the puff, 16 frames into its 30-frame fade.
  l.lifetime = kPuffFrames;
}
