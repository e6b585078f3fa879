#include "engine/sprite_draw.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    const SpriteVertex* in = s.def->vertices.data();
#if defined(__SSE2__)
    // Four lanes at once, summed in the order of the plain loop below, so
    // that every vertex comes out to the same bit; the fourth lane's sum is
    // replaced by the colour.
    const __m128 r0 = _mm_loadu_ps(w[0]), r1 = _mm_loadu_ps(w[1]), r2 = _mm_loadu_ps(w[2]), r3 = _mm_loadu_ps(w[3]);
    const __m128 keepXyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 colorLane = _mm_castsi128_ps(_mm_set_epi32(static_cast<int32_t>(color), 0, 0, 0));
    for (int k = 0; k < 4; ++k) {
      const __m128 p = _mm_add_ps(
          _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(in[k].x), r0), _mm_mul_ps(_mm_set1_ps(in[k].y * flip), r1)),
                     _mm_mul_ps(_mm_set1_ps(in[k].z), r2)),
          r3);
      _mm_storeu_ps(&out[k].x, _mm_or_ps(_mm_and_ps(p, keepXyz), colorLane));
      out[k].u = in[k].u;
      out[k].v = in[k].v;
    }
#else
    for (int k = 0; k < 4; ++k) {
      const float x = in[k].x, y = in[k].y * flip, z = in[k].z;
      out[k] = {x * w[0][0] + y * w[1][0] + z * w[2][0] + w[3][0],
                x * w[0][1] + y * w[1][1] + z * w[2][1] + w[3][1],
                x * w[0][2] + y * w[1][2] + z * w[2][2] + w[3][2],
                color,
                in[k].u,
                in[k].v};
    }
#endif
  });
}

}  // namespace nobra
