#pragma once
// 4x4 matrices in the row-vector convention the whole game is written in:
// a point is the row (x, y, z, 1) multiplied from the left, translation sits
// in the fourth row, and A * B applies A first. m[r][c] is row r+1, column
// c+1 (m[3][0] is the "m41" of the formulas). The memory layout is the same
// as OpenGL's column-major layout of the transposed matrix, so it can be
// uploaded unchanged.
namespace nobra {

struct Matrix {
  float m[4][4];
};

struct Vec3 {
  float x, y, z;
};

constexpr Matrix MatrixIdentity() { return Matrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}; }

// a * b: first a, then b.
constexpr Matrix MatrixMultiply(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[r][k] * b.m[k][c];
      out.m[r][c] = sum;
    }
  return out;
}

constexpr Matrix MatrixTranslation(float x, float y, float z) {
  Matrix out = MatrixIdentity();
  out.m[3][0] = x;
  out.m[3][1] = y;
  out.m[3][2] = z;
  return out;
}

// (x, y, z, 1) * m, divided by w when w is not 1.
constexpr Vec3 TransformPoint(const Vec3& p, const Matrix& m) {
  float x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0];
  float y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1];
  float z = p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2];
  float w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
  if (w != 1.0f && w != 0.0f) return {x / w, y / w, z / w};
  return {x, y, z};
}

}  // namespace nobra
