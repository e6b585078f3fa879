/*
 * Draws polylines as triangle strips in screen space. Points go through a matrix and a fixed 640 x
 * 480 viewport, and each consecutive pair of visible points becomes its own strip, widened by the
 * settings in Graphics.lineDrawer. Segments are drawn separately, with no joint geometry at
 * corners.
 */
#include <cmath>

#include "engine/graphics.h"
#include "engine/text.h"

namespace nobra {

namespace gfx = platform::gfx;

namespace {

// Fade-out band on each side of an antialiased line, in pixels.
constexpr float kFeather = 0.5f;

struct ScreenPoint {
  float x, y;
  bool visible;
};

// Through the transform and the 640 x 480 viewport to screen pixels.
ScreenPoint toScreen(const LinePoint& p, const Matrix& m) {
  const float x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0];
  const float y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1];
  const float w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
  // Dividing by a w of 0 or less gives no usable screen position; the negated test also rejects
  // NaN.
  if (!(w > 0.0f)) return {0, 0, false};
  return {(x / w + 1.0f) * 0.5f * static_cast<float>(kScreenWidth),
          (1.0f - y / w) * 0.5f * static_cast<float>(kScreenHeight), true};
}

void drawSegment(ScreenPoint a, ScreenPoint b, uint32_t color) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // A zero-length segment has no direction to take a normal from.
  if (!(length > 0.0f) || !std::isfinite(length)) return;
  const float nx = -dy / length, ny = dx / length;
  const float half = Graphics.lineDrawer.width / 2;
  auto vertex = [&](const ScreenPoint& p, float offset, uint32_t c) {
    return gfx::VertexScreen{p.x + nx * offset, p.y + ny * offset, 0, 1, c};
  };
  if (!Graphics.lineDrawer.antialias) {
    const gfx::VertexScreen v[4] = {vertex(a, -half, color), vertex(b, -half, color), vertex(a, half, color),
                                    vertex(b, half, color)};
    gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, 2, v, sizeof v[0]);
    return;
  }
  // Across the line: clear edge, full core, clear edge. The coverage adds up
  // to the width.
  const float core = half > kFeather ? half - kFeather : 0.0f;
  // At width 2, half is 1, core 0.5 and outer 1.5: a full band 1 pixel wide plus two fades worth
  // 0.5 each makes 2.
  const float outer = half + kFeather;
  // Same RGB with alpha 0, so the edge fades without a colour shift. The fade needs alpha
  // blending, which is not switched on here.
  const uint32_t clear = color & 0x00FFFFFFu;
  const gfx::VertexScreen v[8] = {vertex(a, -outer, clear), vertex(b, -outer, clear), vertex(a, -core, color),
                                  vertex(b, -core, color),  vertex(a, core, color),   vertex(b, core, color),
                                  vertex(a, outer, clear),  vertex(b, outer, clear)};
  gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, 6, v, sizeof v[0]);
}

}  // namespace

// Any call also switches drawSegment to the feathered eight-vertex strip, even for width 1; the
// plain quad serves the default settings.
void SetLineWidth(float width) {
  Graphics.lineDrawer.width = width;
  Graphics.lineDrawer.antialias = true;
}

void DrawLineStrip(const LinePoint* points, uint32_t count, const Matrix& transform, uint32_t color) {
  if (points == nullptr || count < 2 || !Graphics.device) return;
  gfx::setVertexFormat(gfx::VertexFormat::XyzrhwDiffuse);
  ScreenPoint previous = toScreen(points[0], transform);
  for (uint32_t i = 1; i < count; ++i) {
    const ScreenPoint next = toScreen(points[i], transform);
    // A segment with one hidden end is dropped whole, not clipped.
    if (previous.visible && next.visible) drawSegment(previous, next, color);
    previous = next;
  }
}

// The projection follows pixelSpace and screenSize as they stand at the call.
void DrawPolyline(const LinePoint* points, uint32_t count, uint32_t color) {
  Matrix projection;
  DrawLineStrip(points, count, MakeScreenProjection(projection), color);
}

}  // namespace nobra
