/*
 * Lays a short flash over a given sprite, taking its place and angle once, so the flash stays
 * where it was lit even if the sprite moves on.
 */
#include "guardians/life/life_effects.h"

#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"

void SpawnLifeGlow(uint32_t sprite, int32_t def, float scale) {
  if (sprite == 0) return;
  const nobra::Sprite& from = nobra::SpritePool[sprite];
  const int32_t index = SpawnEffectSprite(kLifeGlowFrames, def, 1, {from.pos.x, from.pos.y, kLifeGlowDepth});
  if (!index) return;
  nobra::Sprite& glow = nobra::SpritePool[index];
  SetSpriteAngle(glow, from.angle);
  glow.scale = {scale, scale};
  nobra::FadeSpriteAlpha(glow, kLifeGlowFrames, 1, 0);
  SetAdditive(glow);
}
