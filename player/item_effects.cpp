/*
 * Builds the sprites that item and field objects are made of, in one pattern: find a slot, start
 * or copy a sprite in it, then attach it and set its look. The starting position travels through
 * the global CurrentPos, which has to be set right before InitSprite. Failure to get a slot comes
 * back as null, and callers must check for it before changing the sprite.
 */
#include "player/item_effects.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_status.h"
#include "core/world/sprite_helpers.h"

namespace {

constexpr uint32_t kDrawGroup = 1;
constexpr int32_t kDefHitCircle = 300;
constexpr int32_t kDefColumn = 335;
constexpr int32_t kGatheringFrames = 120;

}  // namespace

void PlaceOnRing(nobra::Sprite& s, float x, float y, float depth) {
  const RingPoint at = gameMap.ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, depth};
  // Overwrites the scale on both axes, so a caller that wants its own size must set it after this
  // call.
  s.scale = {at.scale, at.scale};
  SetSpriteAngle(s, at.angle);
}

// The object's x and y must be set before this call. On a full pool mainSprite keeps its old
// value, so the caller must stop at null.
nobra::Sprite* StartMainSprite(OBJ_STATUS& obj, uint32_t word, uint32_t drawGroup, float depth) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    obj.alive = 0;
    return nullptr;
  }
  obj.mainSprite = static_cast<uint32_t>(index);
  nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(index)];
  nobra::InitSprite(s, kDefHitCircle, word, drawGroup);
  PlaceOnRing(s, obj.x, obj.y, depth);
  return &s;
}

nobra::Sprite* SpawnAttachedEffect(int32_t frames, int32_t def, int32_t parent, nobra::Vec3 local) {
  nobra::Sprite* s = SpawnEffect(frames);
  if (!s) return nullptr;
  nobra::CurrentPos = local;
  nobra::InitSprite(*s, def, 0, kDrawGroup);
  s->parent = parent;
  SetAdditive(*s);
  return s;
}

nobra::Sprite* SpawnEffectCopy(int32_t frames, int32_t source) {
  nobra::Sprite* s = SpawnEffect(frames);
  if (!s) return nullptr;
  nobra::CopySprite(*s, source);
  // An inactive copy leaves the slot to be freed at the next world update.
  return s->active ? s : nullptr;
}

nobra::Sprite* FindFreeLight() {
  const int32_t index = nobra::FindFreeSprite(kLightFirst, kLightEnd);
  // Nothing is claimed here: until the returned sprite is started, a second call gives the same
  // one.
  return index == 0 ? nullptr : &nobra::SpritePool[static_cast<size_t>(index)];
}

nobra::Sprite* SpawnLightCopy(int32_t source) {
  const nobra::Sprite* from = nobra::GetSprite(source);
  if (source == 0 || !from || !from->active) return nullptr;
  nobra::Sprite* light = FindFreeLight();
  if (light) nobra::CopySprite(*light, source);
  return light;
}

nobra::Sprite* SpawnAttachedLight(int32_t def, int32_t parent, nobra::Vec3 local) {
  nobra::Sprite* light = FindFreeLight();
  if (!light) return nullptr;
  nobra::CurrentPos = local;
  nobra::InitSprite(*light, def, 0, kDrawGroup);
  light->parent = parent;
  return light;
}

nobra::Sprite* SpawnGatheringColumn(int32_t main) {
  // Takes the parent's depth out of the local one: a main sprite at 0.5 gives -0.4, which puts the
  // column at 0.1 again.
  const float depth = 0.1f - nobra::SpritePool[static_cast<size_t>(main)].pos.z;
  nobra::Sprite* column = SpawnEffect(kGatheringFrames);
  if (!column) return nullptr;
  nobra::CurrentPos = {0, 0, depth};
  nobra::InitSprite(*column, kDefColumn, 0, kDrawGroup);
  column->parent = main;
  nobra::SetSpriteColor(*column, {0, 0, 0, 1}, kGatheringFrames, nobra::ColorRGBA{1, kHalfBright, kHalfBright, 1});
  // The source is multiplied by itself before it is added, so black adds nothing and a half-bright
  // 0.502 adds about 0.25.
  column->srcBlend = nobra::kBlendSrcColor;
  column->dstBlend = nobra::kBlendOne;
  // Copied last so that the light takes over the column's parent and blend; only its size, colour
  // and lifetime are then its own. Without a free light the column still plays.
  nobra::Sprite* light = SpawnLightCopy(IndexOf(*column));
  if (!light) return nullptr;
  light->scale = {2, 2};
  nobra::SetSpriteColor(*light, {1, 1, 1, kHalfBright}, 0);
  light->lifetime = kGatheringFrames;
  return light;
}

void SpawnInwardFall(int32_t main, int32_t count, const InwardFall& fall) {
  for (int32_t n = 0; n < count; ++n) {
    const float angle = RandUnit() * kTwoPi;
    const float reach = RandUnit() * fall.reach;
    const float width = (RandUnit() + 0.4f) * fall.size;
    nobra::Sprite* s = SpawnAttachedEffect(fall.frames, fall.def, main,
                                           {reach * std::sin(angle), reach * std::cos(angle), fall.depth});
    if (!s) continue;
    SetSpriteAngle(*s, angle);
    // Both speeds grow with the start distance, so near and far particles fall in step. With pace
    // 3600 and reach 60 the speed gains 0.025 a frame, which over 60 frames covers about 45
    // pixels, three quarters of the way. pace must not be 0.
    s->speedDelta = -1.5f * reach / fall.pace;
    s->speedTarget = -reach;
    s->scale = {width, fall.stretch * width};
    nobra::FadeSpriteAlpha(*s, fall.fadeIn, 0, 1);
  }
}
