/*
 * Computes two ring-shaped icons pixel by pixel into static arrays and hands out pointers to them,
 * which stay valid while the program runs and are not the receiver's to free.
 */
#include "game/app/window_icon.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

template <int N>
struct RingIcon {
  std::array<uint32_t, N * N> argb{};
  RingIcon() {
    // Four samples a pixel keep the band's edges soft at 16 pixels.
    const float centre = N / 2.0f;
    // Both radii scale with N, so the two sizes show the same shape.
    const float outer = N * 0.47f, inner = N * 0.26f;
    for (int y = 0; y < N; ++y) {
      for (int x = 0; x < N; ++x) {
        int inBand = 0, inside = 0;
        for (int sy = 0; sy < 2; ++sy) {
          for (int sx = 0; sx < 2; ++sx) {
            // The samples lie at 0.25 and 0.75 of the pixel in both directions.
            const float dx = x + 0.25f + 0.5f * sx - centre;
            const float dy = y + 0.25f + 0.5f * sy - centre;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r < outer) ++inside;
            if (r < outer && r >= inner) ++inBand;
          }
        }
        // Coverage becomes opacity: two of four samples inside the outer radius give 127.
        const uint32_t alpha = static_cast<uint32_t>(inside * 255 / 4);
        // The band shades from sky blue at the top to deep blue at the bottom.
        const float shade = 1.0f - 0.5f * static_cast<float>(y) / N;
        const uint32_t red = static_cast<uint32_t>(90 * shade), green = static_cast<uint32_t>(200 * shade);
        const uint32_t blue = static_cast<uint32_t>(255 * shade);
        const uint32_t band = (red << 16) | (green << 8) | blue;
        const uint32_t centreColour = 0x101830;
        // The colour is not mixed: two samples in the band are enough for the band's colour.
        argb[static_cast<size_t>(y * N + x)] = (alpha << 24) | (inBand >= 2 ? band : centreColour);
      }
    }
  }
};

const RingIcon<32> kLarge;
const RingIcon<16> kSmall;

}  // namespace

platform::window::IconPicture LargeWindowIcon() { return {32, 32, kLarge.argb.data()}; }
platform::window::IconPicture SmallWindowIcon() { return {16, 16, kSmall.argb.data()}; }
