#pragma once
// Index list shared by the text draws: quad i (vertices 4i .. 4i + 3 in strip
// order) as the triangles (4i, 4i + 1, 4i + 2) and (4i + 1, 4i + 2, 4i + 3).
#include <cstdint>

namespace nobra {

constexpr int32_t kQuadIndexQuads = 1024;

// 6 x kQuadIndexQuads 16-bit indices, built once.
const uint16_t* QuadListIndices();

}  // namespace nobra
