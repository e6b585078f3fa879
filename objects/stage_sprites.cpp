/*
 * Places and starts the sprites of stage objects, and spawns the effects that decorate them.
 * PlaceOnRing does the basic projection, and the indexed functions add null handling, an extra
 * turn and the transform on top of it. Parented effects skip the projection: they take a local
 * position through the shared nobra::CurrentPos, which must be set right before the sprite is
 * initialised.
 */
#include "objects/stage_sprites.h"

#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"

namespace {

constexpr int32_t kBlendDestColourSrcAlpha = 3;

}  // namespace

// Leaves the transform uncomputed; a caller that needs hit tests in the same frame must compute it
// afterwards.
RingPoint PlaceOnRing(nobra::Sprite& s, float x, float y, float depth, float scale) {
  const RingPoint at = ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, depth};
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale * scale, at.scale * scale};
  return at;
}

RingPoint PlaceSpriteOnRing(uint32_t index, float x, float y, float depth, float turn, float sx, float sy) {
  nobra::Sprite* s = index != 0 ? nobra::GetSprite(static_cast<int32_t>(index)) : nullptr;
  if (!s) return ProjectToRing(x, y);
  const RingPoint at = PlaceOnRing(*s, x, y, depth);
  // Replaces the plain ring angle PlaceOnRing has just set, as the next line does with the scale.
  SetSpriteAngle(*s, at.angle + turn);
  s->scale = {sx * at.scale, sy * at.scale};
  nobra::ComputeSpriteTransform(*s, true);
  return at;
}

RingPoint StartSpriteOnRing(uint32_t index, int32_t defIndex, uint32_t word, float x, float y, float depth) {
  if (index != 0) nobra::InitSpriteAt(static_cast<int32_t>(index), defIndex, word, 1);
  return PlaceSpriteOnRing(index, x, y, depth);
}

nobra::Sprite* SpawnRingEffect(int32_t frames, int32_t defIndex, float x, float y, float depth) {
  nobra::Sprite* s = SpawnEffect(frames);
  if (!s) return nullptr;
  nobra::InitSprite(*s, defIndex, 0, 1);
  // Placement follows InitSprite so that the projected position, angle and scale are the ones that
  // stay.
  PlaceOnRing(*s, x, y, depth);
  return s;
}

nobra::Sprite* SpawnSpriteCopy(int32_t frames, uint32_t source, int32_t defIndex) {
  nobra::Sprite* s = SpawnEffect(frames);
  if (!s) return nullptr;
  nobra::CopySprite(*s, static_cast<int32_t>(source));
  // Must come after the copy, which would otherwise bring back the source's definition.
  nobra::SetSpriteDef(*s, defIndex);
  return s;
}

RingPoint StartOnRing(uint32_t sprite, int32_t def, uint32_t collisionWord, uint32_t drawGroup, float x, float y,
                      float depth, float turn, float scaleFactor) {
  nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(sprite));
  if (!s) return ProjectToRing(x, y);
  nobra::InitSprite(*s, def, collisionWord, drawGroup);
  const RingPoint at = PlaceOnRing(*s, x, y, depth, scaleFactor);
  // PlaceOnRing has already set the plain ring angle, so only a real turn needs a second write.
  if (turn != 0) SetSpriteAngle(*s, at.angle + turn);
  SetAdditive(*s);
  nobra::ComputeSpriteTransform(*s, true);
  return at;
}

uint32_t AttachHalo(uint32_t parent, float localDepth, float scale) {
  int32_t index = 0;
  // A frame count of 0 makes the effect endless, so it does not run out by itself.
  nobra::Sprite* s = SpawnEffect(0, &index);
  if (!s) return 0;
  nobra::CurrentPos = {0, 0, localDepth};
  nobra::InitSprite(*s, kDefLight, 0, 1);
  s->parent = static_cast<int32_t>(parent);
  s->scale = {scale, scale};
  nobra::SetSpriteBlend(*s, kBlendDestColourSrcAlpha);
  return static_cast<uint32_t>(index);
}

uint32_t AttachLight(uint32_t parent, float localDepth, float scale) {
  // Searches the light range directly instead of going through SpawnEffect, so no effect slot
  // times this sprite.
  const int32_t index = nobra::FindFreeSprite(kLightSpriteFirst, kLightSpriteEnd);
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
  // Fades from effect.alpha to 0. If fadeFrames is shorter than frames, the sprite stays on unseen
  // for the rest of its life.
  nobra::FadeSpriteAlpha(*s, effect.fadeFrames, effect.alpha, 0);
  SetAdditive(*s);
  return s;
}
