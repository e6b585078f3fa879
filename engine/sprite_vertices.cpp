#include "engine/sprite_draw.h"

#include <algorithm>

#include "engine/sprite_draw_device.h"

namespace nobra {

std::array<SpriteVertex, kSpriteCount * 4> SpriteVertices{};

void FillSpriteVertices(int32_t count) {
  count = std::clamp(count, 0, kSpriteCount);
  for (int32_t i = 1; i < count; ++i) SpritePool[i].transformDone = 0;
  float flip = pixelSpace ? -1.0f : 1.0f;
  for (int32_t i = 1; i < count; ++i) {
    Sprite& s = SpritePool[i];
    if (!ComputeSpriteTransform(s, false)) continue;
    // A never-defined definition has no quad; the passes skip it too.
    if (!s.def || s.def->vertexCount == 0) continue;
    uint32_t color = PackColor(s.color.a, s.color.r, s.color.g, s.color.b);
    SpriteVertex* out = &SpriteVertices[4 * i];
    for (int k = 0; k < 4; ++k) {
      const SpriteVertex& in = s.def->vertices[k];
      out[k] = {in.x, in.y * flip, in.z, color, in.u, in.v};
    }
  }
  GetSpriteDrawDevice().UploadSpriteVertices(SpriteVertices.data(), count * 4);
}

}  // namespace nobra
