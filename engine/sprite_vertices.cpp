#include "engine/sprite_draw.h"

#include <algorithm>

namespace nobra {

std::array<SpriteVertex, kSpriteCount * 4> SpriteVertices{};

void ComputeSpriteTransforms(int32_t count) {
  count = std::clamp(count, 0, kSpriteCount);
  ForEachActiveSprite(1, count, [](int32_t i) { SpritePool[i].transformDone = 0; });
  ForEachActiveSprite(1, count, [](int32_t i) { ComputeSpriteTransform(SpritePool[i], false); });
}

void FillSpriteVertices(int32_t count) {
  count = std::clamp(count, 0, kSpriteCount);
  ForEachActiveSprite(1, count, [](int32_t i) { SpritePool[i].transformDone = 0; });
  const float flip = pixelSpace ? -1.0f : 1.0f;
  ForEachActiveSprite(1, count, [&](int32_t i) {
    Sprite& s = SpritePool[i];
    if (!ComputeSpriteTransform(s, false)) return;
    // A never-defined definition has no quad; the passes skip it too.
    if (!s.def || s.def->vertexCount == 0) return;
    uint32_t color = PackColor(s.color.a, s.color.r, s.color.g, s.color.b);
    SpriteVertex* out = &SpriteVertices[4 * i];
    // The vertices leave here already placed by the sprite's world matrix,
    // so the device's world transform stays put through a pass and sprites
    // that share texture and blend reach the device as one draw.
    const auto& w = s.world.m;
    for (int k = 0; k < 4; ++k) {
      const SpriteVertex& in = s.def->vertices[k];
      const float x = in.x, y = in.y * flip, z = in.z;
      out[k] = {x * w[0][0] + y * w[1][0] + z * w[2][0] + w[3][0],
                x * w[0][1] + y * w[1][1] + z * w[2][1] + w[3][1],
                x * w[0][2] + y * w[1][2] + z * w[2][2] + w[3][2],
                color,
                in.u,
                in.v};
    }
  });
}

}  // namespace nobra
