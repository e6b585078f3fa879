#pragma once
// Counts the effect slots in use with one picture near a world position, so
// that a burst can be told from the same picture elsewhere in the room (the
// candles' flicker, another enemy's wreck).
#include <cmath>
#include <cstdint>

#include "core/map/map_data.h"
#include "core/world/effect_slot.h"
#include "engine/sprite.h"

namespace test {

inline int UsedEffectsNear(int32_t def, float worldX, float worldY, float worldRadius = 3 * 40) {
  const RingPoint at = gameMap.ProjectToRing(worldX, worldY);
  int n = 0;
  for (const EffectSlot& slot : EFFECT_SLOT) {
    if (!slot.used) continue;
    const nobra::Sprite& s = nobra::SpritePool[slot.sprite];
    if (s.defIndex != def) continue;
    n += std::hypot(s.pos.x - at.screenX, s.pos.y - at.screenY) / at.scale < worldRadius;
  }
  return n;
}

}  // namespace test
