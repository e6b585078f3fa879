/*
 * Lays jagged lines over the ring map and draws them with a pulse of light running along them.
 * BuildRingLines reads the size of gameMap and stores projected points in ringLines, so the map
 * must be set up first. DrawRingLines works from those stored points and takes its motion from
 * sceneFrame.
 */
#include <cmath>

#include "core/map/map_data.h"
#include "engine/graphics.h"
#include "game/app/game_frame.h"
#include "game/app/scenes.h"
#include "platform/crt_random.h"

std::array<RingLineSegment, kRingLineArms * kRingLineSegments> ringLines{};

namespace {

constexpr uint32_t kLineGreen = 0x80ff80;
constexpr int32_t kPulsePeriod = 240;

nobra::LinePoint RingPlanePoint(float x, float y) {
  const RingPoint p = gameMap.ProjectToRing(x, y);
  return {p.screenX, p.screenY, 0};
}

}  // namespace

void BuildRingLines() {
  // With 20 rows the lines cover y from -100 to 900, 100 beyond the rows at both ends.
  const float step = static_cast<float>(gameMap.rows * 40 + 200) / kRingLineSegments;
  const float spacing = static_cast<float>(gameMap.circumference) / kRingLineArms;
  for (int32_t a = 0; a < kRingLineArms; ++a) {
    float x = static_cast<float>(a) * spacing;
    for (int32_t i = 0; i < kRingLineSegments; ++i) {
      const float y0 = static_cast<float>(i) * step - 100;
      RingLineSegment& segment = ringLines[static_cast<size_t>(a * kRingLineSegments + i)];
      segment.from = RingPlanePoint(x, y0);
      segment.to = RingPlanePoint(x, y0 + step);
      // The next segment starts 0.7 of the spacing to one side or the other, or straight on.
      x += static_cast<float>(platform::crtRand() % 3 - 1) * spacing * 0.7f;
    }
  }
}

void DrawRingLines() {
  nobra::SetBlendPreset(1);
  nobra::SetLineWidth(1.0f);
  nobra::Matrix projection;
  const nobra::Matrix transform = nobra::multiply(nobra::Graphics.viewMatrix, nobra::MakeScreenProjection(projection));
  for (int32_t a = 0; a < kRingLineArms; ++a) {
    const RingLineSegment* arm = &ringLines[static_cast<size_t>(a * kRingLineSegments)];
    // Each strip runs down segment i and across to where segment i + 1
    // starts; the last segment is only reached, never drawn.
    for (int32_t i = 0; i + 1 < kRingLineSegments; ++i) {
      const nobra::LinePoint strip[3] = {arm[i].from, arm[i].to, arm[i + 1].from};
      // Segment i + 1 repeats segment i ten frames later. Alpha stays within 0 to 160: segment 0
      // reaches 160 at frame 60, where the sine is -1.
      const double phase = static_cast<double>(10 * i - sceneFrame) * 2 * M_PI / kPulsePeriod;
      const auto alpha = static_cast<uint32_t>(80 - static_cast<int32_t>(std::sin(phase) * 80));
      nobra::DrawLineStrip(strip, 3, transform, (alpha << 24) | kLineGreen);
    }
  }
}
