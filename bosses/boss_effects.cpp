/*
 * Starts short-lived effect sprites for bosses and places sprites in the ring plane. The effects
 * share one pattern: take a sprite, give up quietly if there is none, then set motion, scale and
 * fade so that it plays out by itself. The placing functions measure from the ring's centre, where
 * a distance of one radius is scale 1.
 */
#include "bosses/boss_effects.h"

#include <cmath>

#include "core/world/effect_slot.h"
#include "core/world/obj_status.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"

namespace {

using nobra::Vec2;

constexpr int32_t kStreakCount = 32;
constexpr int32_t kStreakFrames = 30;
constexpr float kStreakDepth = -0.1f;
constexpr float kStreakAlpha = 0.5f;

}  // namespace

void SpawnStreakRing(uint32_t parent, const StreakRing& ring) {
  for (int32_t i = 0; i < kStreakCount; ++i) {
    // 32 even steps of 11.25 degrees. Sine goes to x and cosine to y, so angle 0 points along y,
    // and place, flight and turn agree.
    const float b = static_cast<float>(i) * kTwoPi / kStreakCount;
    const float sb = std::sin(b);
    const float cb = std::cos(b);
    const int32_t index =
        SpawnEffectSprite(kStreakFrames, ring.def, 1, {ring.radius * sb, ring.radius * cb, kStreakDepth});
    if (!index) continue;
    nobra::Sprite& s = nobra::SpritePool[index];
    s.parent = static_cast<int32_t>(parent);
    s.vel = {ring.speed * sb, ring.speed * cb, 0};
    SetSpriteAngle(s, b);
    // At the default shrink of 1/32 a height of 1 is still 1/16 after 30 frames, so the fade ends
    // the streak before its height reaches 0.
    nobra::SetSpriteScale(s, ring.size, Vec2{0, -ring.shrink}, Vec2{ring.size.x, 0});
    nobra::FadeSpriteAlpha(s, kStreakFrames, kStreakAlpha, 0);
    SetAdditive(s);
  }
}

void SpawnGlowCopy(uint32_t sprite, int32_t def, float scale, int32_t frames, float depth) {
  nobra::Sprite* glow = SpawnEffectCopy(sprite, frames);
  if (!glow) return;
  nobra::SetSpriteDef(*glow, def);
  glow->pos.z = depth;
  glow->color = {1, 1, 1, 1};
  // Stops a fade copied from the sprite, which would otherwise change the white set above.
  glow->fadeFrames = 0;
  glow->scale = {scale, scale};
  glow->scaleDelta = {0, 0};
  SetAdditive(*glow);
}

void SpawnSwellingAfterimage(uint32_t sprite, nobra::ColorRGBA colour, int32_t frames, float dz) {
  nobra::Sprite* copy = SpawnEffectCopy(sprite, frames);
  if (!copy) return;
  copy->pos.z += dz;
  // The copy brings the sprite's motion along; all of it is cleared so that the afterimage stays
  // where it was left.
  copy->vel = {0, 0, 0};
  copy->speed = copy->speedDelta = 0;
  copy->spin = 0;
  nobra::ColorRGBA clear = colour;
  clear.a = 0;
  nobra::SetSpriteColor(*copy, colour, frames, clear);
  const Vec2 from = copy->scale;
  const float n = static_cast<float>(frames);
  // Growing by from / n a frame adds the starting size once: 1.5 over 30 frames gains 0.05 a frame
  // and ends at 3. frames must not be 0.
  nobra::SetSpriteScale(*copy, std::nullopt, Vec2{from.x / n, from.y / n}, Vec2{2 * from.x, 2 * from.y});
  SetAdditive(*copy);
}

namespace {

// Works from the topmost parent down, since a child's transform builds on its parent's. An
// inactive parent makes the whole chain fail.
bool ForceTransform(int32_t index, int depth) {
  nobra::Sprite* s = nobra::GetSprite(index);
  if (!s || index == 0 || !s->active) return false;
  // A chain deeper than the pool allows is left to the pool's own check.
  if (s->parent != 0 && depth < 8 && !ForceTransform(s->parent, depth + 1)) return false;
  return nobra::ComputeSpriteTransform(*s, true);
}

}  // namespace

bool SpritePlaneTransform(uint32_t sprite, nobra::Vec3& position, float& angle) {
  if (!ForceTransform(static_cast<int32_t>(sprite), 0)) return false;
  const nobra::Sprite& s = nobra::SpritePool[sprite];
  position = {s.world.m[3][0], s.world.m[3][1], s.world.m[3][2]};
  angle = s.worldAngle;
  return true;
}

float StartPlaneShot(OBJ_STATUS& shot, nobra::Vec3 at, int32_t def, uint32_t collisionWord, float angle) {
  const PlanePoint world = ScreenToWorld(at.x, at.y);
  shot.x = world.x;
  shot.y = world.y;
  const int32_t index = nobra::AllocSprite();
  // The world point is already set by now, but the shot is ended and has no sprite.
  if (index == 0) {
    shot.alive = 0;
    return 0;
  }
  shot.mainSprite = static_cast<uint32_t>(index);
  if (shot.hitSpriteCount > 0) shot.hitSprites[0] = shot.mainSprite;
  // InitSprite is given no position, so the place has to be set before it is called.
  nobra::CurrentPos = at;
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, def, collisionWord, 1);
  SetSpriteAngle(s, angle);
  return std::hypot(at.x, at.y) / RingRadius();
}

float PlaneScaleOfSprite(uint32_t sprite) {
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(sprite));
  if (!s) return 0;
  // Reads the sprite's own position and not its world matrix, so it suits sprites without a
  // parent.
  return std::hypot(s->pos.x, s->pos.y) / RingRadius();
}
