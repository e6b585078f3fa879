/*
 * Draws a string as one batch of textured quads at CurrentPos, cutting glyphs from a grid of 16
 * columns by character code. LoadBitmapFont must have set the cell and spacing first.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/graphics.h"
#include "engine/quad_indices.h"
#include "engine/text.h"

namespace nobra {

namespace gfx = platform::gfx;

// The shared index list has to cover the longest text drawn here.
static_assert(kBitmapTextMax <= kQuadIndexQuads);

int32_t DrawBitmapText(std::string_view text, uint32_t color, bool centred, float angle, std::optional<Vec2> scale) {
  if (!Graphics.device) return E_FAIL;
  text = text.substr(0, text.find('\0'));
  // Longer texts would overrun the fixed buffers; the game's never are.
  const int32_t n = static_cast<int32_t>(std::min<size_t>(text.size(), kBitmapTextMax));
  if (n == 0) return 0;

  // Static, so one buffer serves all calls and each call overwrites it.
  static std::array<SpriteVertex, 4 * kBitmapTextMax> vertices;
  const float advance = Graphics.fontAdvance;
  const float u = Graphics.fontCell[0], v = Graphics.fontCell[1];
  // Four characters at advance 8 shift by 16 and so span -16 to 16.
  const float shift = centred ? static_cast<float>(n) * advance / 2 : 0.0f;
  const float top = centred ? Graphics.fontHeight / 2 : 0.0f;
  const float bottom = top - Graphics.fontHeight;
  for (int32_t i = 0; i < n; ++i) {
    // Unsigned, so codes above 127 reach the lower rows instead of going negative. 'A', 65, is
    // column 1, row 4.
    const auto c = static_cast<unsigned char>(text[i]);
    const float column = static_cast<float>(c % 16), row = static_cast<float>(c / 16);
    const float left = static_cast<float>(i) * advance - shift;
    const float right = left + advance;
    SpriteVertex* q = &vertices[4 * i];
    q[0] = {left, top, 0, color, column * u, row * v};
    q[1] = {right, top, 0, color, (column + 1) * u, row * v};
    q[2] = {left, bottom, 0, color, column * u, (row + 1) * v};
    q[3] = {right, bottom, 0, color, (column + 1) * u, (row + 1) * v};
  }

  const Vec2 s = scale.value_or(Vec2{1, 1});
  const float sn = std::sin(angle), cs = std::cos(angle);
  // The glyphs are y-up; on the y-down pixel screen they are stood upright.
  const float flip = pixelSpace ? -1.0f : 1.0f;
  Matrix world = translationMatrix(CurrentPos.x, CurrentPos.y, 0);
  // Scales, then rotates. The flip negates the finished y, so the text turns the same way on
  // screen in both spaces.
  world.m[0][0] = s.x * cs;
  world.m[0][1] = s.x * sn * flip;
  world.m[1][0] = -s.y * sn;
  world.m[1][1] = s.y * cs * flip;
  SetDeviceTransform(gfx::TransformKind::World, world);
  BindTextureSlot(&Graphics.fontSlot);
  gfx::setVertexFormat(gfx::VertexFormat::XyzDiffuseTex1);
  gfx::drawIndexedPrimitiveUP(gfx::Primitive::TriangleList, 0, static_cast<uint32_t>(4 * n),
                              static_cast<uint32_t>(2 * n), QuadListIndices(), vertices.data(), sizeof(SpriteVertex));
  return 0;
}

}  // namespace nobra
