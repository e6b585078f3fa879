/*
 * Builds the shared quad index table at compile time and hands out a pointer to it.
 */
#include "engine/quad_indices.h"

#include <array>

namespace nobra {

namespace {

constexpr std::array<uint16_t, 6 * kQuadIndexQuads> makeIndices() {
  std::array<uint16_t, 6 * kQuadIndexQuads> out{};
  for (int32_t i = 0; i < kQuadIndexQuads; ++i) {
    // The last quad starts at 4 x 1023 = 4092, so the highest index, 4095, fits 16 bits.
    const auto base = static_cast<uint16_t>(4 * i);
    const uint16_t quad[6] = {
        base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 3)};
    for (int k = 0; k < 6; ++k) out[6 * i + k] = quad[k];
  }
  return out;
}

constexpr std::array<uint16_t, 6 * kQuadIndexQuads> kIndices = makeIndices();

}  // namespace

const uint16_t* QuadListIndices() { return kIndices.data(); }

}  // namespace nobra
