/*
 * Draws untextured, coloured triangle strips, in screen coordinates or through the world
 * transform. FillWorldRect goes through DrawColorStrip, which leaves the identity as the world
 * transform; FillScreenRect sends vertices that are already in screen space.
 */
#include "engine/graphics.h"
#include "engine/text.h"

namespace nobra {

namespace gfx = platform::gfx;

// DrawColorStrip passes its vertices on unconverted with this size as the stride, so a size
// mismatch would misplace each vertex after the first.
static_assert(sizeof(ColorVertex) == sizeof(gfx::VertexColor));

void FillScreenRect(TextRect rect, uint32_t color) {
  if (Graphics.boundTexture != nullptr) BindTextureSlot(nullptr);
  const auto l = static_cast<float>(rect.left), t = static_cast<float>(rect.top);
  const auto r = static_cast<float>(rect.right), b = static_cast<float>(rect.bottom);
  const gfx::VertexScreen v[4] = {{l, t, 0, 1, color}, {r, t, 0, 1, color}, {l, b, 0, 1, color}, {r, b, 0, 1, color}};
  gfx::setVertexFormat(gfx::VertexFormat::XyzrhwDiffuse);
  gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, 2, v, sizeof v[0]);
}

void FillWorldRect(TextRect rect, uint32_t color) {
  const auto l = static_cast<float>(rect.left), t = static_cast<float>(rect.top);
  const auto r = static_cast<float>(rect.right), b = static_cast<float>(rect.bottom);
  const ColorVertex v[4] = {{l, t, 0, color}, {r, t, 0, color}, {l, b, 0, color}, {r, b, 0, color}};
  DrawColorStrip(v, 2);
}

void DrawColorStrip(const ColorVertex* vertices, uint32_t triangleCount) {
  // A strip of n triangles reads n + 2 vertices: the 2 of a rectangle need 4.
  if (vertices == nullptr || triangleCount == 0) return;
  if (Graphics.boundTexture != nullptr) BindTextureSlot(nullptr);
  SetDeviceTransform(gfx::TransformKind::World, identityMatrix());
  gfx::setVertexFormat(gfx::VertexFormat::XyzDiffuse);
  gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, triangleCount, vertices, sizeof(ColorVertex));
}

}  // namespace nobra
