/*
 * Puts pool sprites at the ring projection of a world point, with StartOnRing initialising first
 * and then leaving the placement to PlaceOnRing.
 */
#include "objects/ring_sprite.h"

#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"

RingPoint PlaceOnRing(uint32_t index, float x, float y, float z, float turn, float sx, float sy) {
  const RingPoint at = ProjectToRing(x, y);
  if (index == 0) return at;
  nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(index));
  if (!s) return at;
  s->pos = {at.screenX, at.screenY, z};
  SetSpriteAngle(*s, at.angle + turn);
  s->scale = {sx * at.scale, sy * at.scale};
  // Comes last, since the transform is worked out from the position, angle and scale above.
  nobra::ComputeSpriteTransform(*s, true);
  return at;
}

RingPoint StartOnRing(uint32_t index, int32_t def, uint32_t word, float x, float y, float z) {
  if (index != 0) nobra::InitSpriteAt(static_cast<int32_t>(index), def, word, 1);
  return PlaceOnRing(index, x, y, z);
}
