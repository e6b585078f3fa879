#include "objects/stage_sprites.h"

#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"

RingPoint PlaceOnRing(nobra::Sprite& s, float x, float y, float depth, float scale) {
  const RingPoint at = ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, depth};
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale * scale, at.scale * scale};
  return at;
}

nobra::Sprite* SpawnRingEffect(int32_t frames, int32_t defIndex, float x, float y, float depth) {
  nobra::Sprite* s = SpawnEffect(frames);
  if (!s) return nullptr;
  nobra::InitSprite(*s, defIndex, 0, 1);
  PlaceOnRing(*s, x, y, depth);
  return s;
}

nobra::Sprite* SpawnSpriteCopy(int32_t frames, uint32_t source, int32_t defIndex) {
  nobra::Sprite* s = SpawnEffect(frames);
  if (!s) return nullptr;
  nobra::CopySprite(*s, static_cast<int32_t>(source));
  nobra::SetSpriteDef(*s, defIndex);
  return s;
}
