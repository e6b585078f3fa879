#pragma once
// 4x4 matrices in the row-vector convention the game's formulas are written
// in: a point is the row (x, y, z, 1) multiplied by the matrix, translation
// sits in the fourth row, and a x b applies a first. m[r][c] is element
// _(r+1)(c+1): m[3][0] is _41. The 16 floats are handed to the device as
// they lie.
#include <cmath>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace nobra {

struct Vec3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct Vec4 {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
};

struct Matrix {
  float m[4][4] = {};

  const float* data() const { return &m[0][0]; }
  bool operator==(const Matrix&) const = default;
};

inline Matrix identityMatrix() {
  Matrix r;
  r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0f;
  return r;
}

// Each element is the sum over k of a's row times b's column, taken from 0
// in k order; four at once, row by row, where the processor has the lanes,
// so that every element comes out to the same bit either way. The frame
// takes it for every child sprite, and the plain loop's sixty-four reads,
// each checked under the sanitizers, were a large share of a crowded frame.
inline Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix r;
#if defined(__SSE2__)
  const __m128 b0 = _mm_loadu_ps(b.m[0]), b1 = _mm_loadu_ps(b.m[1]), b2 = _mm_loadu_ps(b.m[2]),
               b3 = _mm_loadu_ps(b.m[3]);
  for (int i = 0; i < 4; ++i) {
    const __m128 row = _mm_loadu_ps(a.m[i]);
    __m128 sum = _mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(_mm_shuffle_ps(row, row, 0x00), b0));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(row, row, 0x55), b1));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(row, row, 0xAA), b2));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(row, row, 0xFF), b3));
    _mm_storeu_ps(r.m[i], sum);
  }
#else
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  }
#endif
  return r;
}

inline Matrix translationMatrix(float x, float y, float z) {
  Matrix r = identityMatrix();
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

inline Matrix scalingMatrix(float x, float y, float z) {
  Matrix r;
  r.m[0][0] = x;
  r.m[1][1] = y;
  r.m[2][2] = z;
  r.m[3][3] = 1.0f;
  return r;
}

// Turns +x toward +y by `angle` radians.
inline Matrix rotationZMatrix(float angle) {
  Matrix r = identityMatrix();
  const float c = std::cos(angle), s = std::sin(angle);
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

// (x, y, z, 1) x m, not divided by w.
inline Vec4 transform(const Vec3& p, const Matrix& m) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2],
          p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3]};
}

// (x, y, z, 1) x m, divided by w (a point through a projection).
inline Vec3 transformCoord(const Vec3& p, const Matrix& m) {
  const Vec4 v = transform(p, m);
  const float inv = v.w != 0.0f ? 1.0f / v.w : 0.0f;
  return {v.x * inv, v.y * inv, v.z * inv};
}

}  // namespace nobra
