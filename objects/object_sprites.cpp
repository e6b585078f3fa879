/*
 * Starts the sprites stage objects wear: a main sprite projected onto the ring, and halos, lights
 * and fading decorations parented to another sprite. Each function writes the shared
 * nobra::CurrentPos just before initialising its sprite, which is how the position gets there, so
 * nothing may change it between the two steps. Angle, scale and blending are set after the
 * initialisation.
 */
#include "objects/object_sprites.h"

#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"

namespace {

constexpr int32_t kBlendDestColourSrcAlpha = 3;

}  // namespace

RingPoint StartOnRing(uint32_t sprite, int32_t def, uint32_t collisionWord, uint32_t drawGroup, float x, float y,
                      float depth, float turn, float scaleFactor) {
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(sprite));
  // The projection is still returned without a sprite, so callers can use it either way.
  if (!s) return at;
  nobra::CurrentPos = {at.screenX, at.screenY, depth};
  nobra::InitSprite(*s, def, collisionWord, drawGroup);
  SetSpriteAngle(*s, at.angle + turn);
  s->scale = {scaleFactor * at.scale, scaleFactor * at.scale};
  SetAdditive(*s);
  nobra::ComputeSpriteTransform(*s, true);
  return at;
}

uint32_t AttachHalo(uint32_t parent, float localDepth, float scale) {
  int32_t index = 0;
  nobra::Sprite* s = SpawnEffect(0, &index);
  if (!s) return 0;
  // Relative to the parent: centred on it, offset in depth only.
  nobra::CurrentPos = {0, 0, localDepth};
  nobra::InitSprite(*s, kDefLight, 0, 1);
  s->parent = static_cast<int32_t>(parent);
  s->scale = {scale, scale};
  nobra::SetSpriteBlend(*s, kBlendDestColourSrcAlpha);
  return static_cast<uint32_t>(index);
}

uint32_t AttachLight(uint32_t parent, float localDepth, float scale) {
  const int32_t index = nobra::FindFreeSprite(kLightSpriteFirst, kLightSpriteEnd);
  // Index 0 means that no sprite in the range was free.
  if (index == 0) return 0;
  nobra::CurrentPos = {0, 0, localDepth};
  nobra::InitSpriteAt(index, kDefLight, 0, 1);
  nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(index)];
  s.parent = static_cast<int32_t>(parent);
  s.scale = {scale, scale};
  SetAdditive(s);
  return static_cast<uint32_t>(index);
}

nobra::Sprite* SpawnChildEffect(const ChildEffect& effect) {
  nobra::Sprite* s = SpawnEffect(effect.frames);
  if (!s) return nullptr;
  nobra::CurrentPos = effect.local;
  nobra::InitSprite(*s, effect.def, 0, 1);
  s->parent = static_cast<int32_t>(effect.parent);
  SetSpriteAngle(*s, effect.angle);
  s->scale = effect.scale;
  // Lifetime and fade are separate; by default both take 8 frames, so the effect ends as it turns
  // invisible.
  nobra::FadeSpriteAlpha(*s, effect.fadeFrames, effect.alpha, 0);
  SetAdditive(*s);
  return s;
}
