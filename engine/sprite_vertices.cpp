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
    // replaced by the colour. The four vertices (24 floats) are read and
    // written as six blocks of four, u and v passed through as they lie:
    // one checked access a block under the sanitizers, not one a field.
    static_assert(sizeof(s.def->vertices) == 24 * sizeof(float) && sizeof(SpriteVertex) == 6 * sizeof(float));
    const auto* src = reinterpret_cast<const float*>(in);
    auto* dst = reinterpret_cast<float*>(out);
    const __m128 r0 = _mm_loadu_ps(w[0]), r1 = _mm_loadu_ps(w[1]), r2 = _mm_loadu_ps(w[2]), r3 = _mm_loadu_ps(w[3]);
    const __m128 keepXyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 colorLane = _mm_castsi128_ps(_mm_set_epi32(static_cast<int32_t>(color), 0, 0, 0));
    const __m128 flips = _mm_set1_ps(flip);
    // The blocks: x0 y0 z0 c0 | u0 v0 x1 y1 | z1 c1 u1 v1 | x2 y2 z2 c2 |
    // u2 v2 x3 y3 | z3 c3 u3 v3.
    const __m128 i0 = _mm_loadu_ps(src), i1 = _mm_loadu_ps(src + 4), i2 = _mm_loadu_ps(src + 8);
    const __m128 i3 = _mm_loadu_ps(src + 12), i4 = _mm_loadu_ps(src + 16), i5 = _mm_loadu_ps(src + 20);
    const auto place = [&](__m128 x, __m128 y, __m128 z) {
      const __m128 p = _mm_add_ps(
          _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, r0), _mm_mul_ps(_mm_mul_ps(y, flips), r1)), _mm_mul_ps(z, r2)), r3);
      return _mm_or_ps(_mm_and_ps(p, keepXyz), colorLane);
    };
    const __m128 p0 = place(_mm_shuffle_ps(i0, i0, 0x00), _mm_shuffle_ps(i0, i0, 0x55), _mm_shuffle_ps(i0, i0, 0xAA));
    const __m128 p1 = place(_mm_shuffle_ps(i1, i1, 0xAA), _mm_shuffle_ps(i1, i1, 0xFF), _mm_shuffle_ps(i2, i2, 0x00));
    const __m128 p2 = place(_mm_shuffle_ps(i3, i3, 0x00), _mm_shuffle_ps(i3, i3, 0x55), _mm_shuffle_ps(i3, i3, 0xAA));
    const __m128 p3 = place(_mm_shuffle_ps(i4, i4, 0xAA), _mm_shuffle_ps(i4, i4, 0xFF), _mm_shuffle_ps(i5, i5, 0x00));
    _mm_storeu_ps(dst, p0);
    _mm_storeu_ps(dst + 4, _mm_shuffle_ps(i1, p1, _MM_SHUFFLE(1, 0, 1, 0)));
    _mm_storeu_ps(dst + 8, _mm_shuffle_ps(p1, i2, _MM_SHUFFLE(3, 2, 3, 2)));
    _mm_storeu_ps(dst + 12, p2);
    _mm_storeu_ps(dst + 16, _mm_shuffle_ps(i4, p3, _MM_SHUFFLE(1, 0, 1, 0)));
    _mm_storeu_ps(dst + 20, _mm_shuffle_ps(p3, i5, _MM_SHUFFLE(3, 2, 3, 2)));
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
