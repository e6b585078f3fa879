/*
 * Walks the four edges of a square and starts a spark for each point, all from the parent's
 * centre, with a heading and a braking speed worked out from that point.
 */
#include "bosses/block_outline.h"

#include <cmath>

#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kDefOutlineSpark = 306;
constexpr int32_t kOutlineFrames = 30;
constexpr int32_t kSparksPerSide = 8;

}  // namespace

void TraceBlockOutline(uint32_t blockSprite, float localDepth) {
  struct Edge {
    float x, y, dx, dy;
  };
  // Each edge begins at a corner and stops one step short of the next: the first covers x -20 to
  // 15, so no corner gets two sparks.
  constexpr Edge kEdges[] = {{-20, -20, 5, 0}, {20, -20, 0, 5}, {20, 20, -5, 0}, {-20, 20, 0, -5}};
  for (const Edge& e : kEdges)
    for (int32_t i = 0; i < kSparksPerSide; ++i) {
      const int32_t index = SpawnEffectSprite(kOutlineFrames, kDefOutlineSpark, 1, {0, 0, localDepth});
      if (index == 0) continue;
      nobra::Sprite& p = nobra::SpritePool[index];
      p.parent = static_cast<int32_t>(blockSprite);
      const float px = e.x + e.dx * static_cast<float>(i);
      const float py = e.y + e.dy * static_cast<float>(i);
      const float d = std::sqrt(px * px + py * py);
      // x comes first because angles here run from the y axis toward x.
      SetSpriteAngle(p, std::atan2(px, py));
      // Covers d in 31 frames, its speed falling evenly to 0.
      p.speed = 2 * d / 31;
      p.speedDelta = -2 * d / 961;
      p.speedTarget = 0;
      nobra::SetSpriteScale(p, nobra::Vec2{1, 1}, nobra::Vec2{-0.01f, -0.01f}, nobra::Vec2{0.2f, 0.2f});
      nobra::FadeSpriteAlpha(p, kOutlineFrames, 0.25f, 1);
      SetAdditive(p);
    }
}
