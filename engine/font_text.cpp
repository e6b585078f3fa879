#include <array>
#include <memory>

#include "engine/graphics.h"
#include "engine/quad_indices.h"
#include "engine/text.h"
#include "platform/font.h"

namespace nobra {

namespace gfx = platform::gfx;
namespace font = platform::font;

static_assert(DT_CENTER == font::kDtCenter && DT_RIGHT == font::kDtRight && DT_VCENTER == font::kDtVCenter &&
              DT_BOTTOM == font::kDtBottom && DT_SINGLELINE == font::kDtSingleLine && DT_NOCLIP == font::kDtNoClip &&
              DT_CALCRECT == font::kDtCalcRect);
static_assert(kFontTextMaxGlyphs <= kQuadIndexQuads);

namespace {

constexpr std::u16string_view kJapaneseFace = u"ＭＳ ゴシック";
constexpr std::u16string_view kEnglishFace = u"Arial Unicode MS";
constexpr int32_t kJapaneseHeights[2] = {20, 16};
constexpr int32_t kEnglishHeights[2] = {26, 20};

std::unique_ptr<font::FontSystem> fontSystem;
// The glyph atlas on the device, bound through the texture cache like any
// picture.
TextureSlot atlasSlot;

font::FontSystem& Fonts() {
  if (!fontSystem) fontSystem = std::make_unique<font::FontSystem>();
  return *fontSystem;
}

// The FontSystem's number for an engine font slot, or -1.
int fontOf(int32_t font) {
  if (!fontSystem || font < 0 || static_cast<size_t>(font) >= Graphics.fonts.size()) return -1;
  return Graphics.fonts[font];
}

// Brings the device's copy of the atlas up to date with the glyphs the last
// layout added.
bool syncAtlas() {
  font::FontSystem& fs = *fontSystem;
  const int size = fs.atlasSize();
  const font::DirtyRect dirty = fs.takeDirtyRect();
  if (atlasSlot.texture == 0) {
    atlasSlot.texture = gfx::createAlphaTexture(size, size, fs.atlasPixels());
    atlasSlot.width = atlasSlot.height = static_cast<uint32_t>(size);
    return atlasSlot.texture != 0;
  }
  if (dirty.empty()) return true;
  const uint8_t* first = fs.atlasPixels().data() + static_cast<size_t>(dirty.y) * size + dirty.x;
  return gfx::updateAlphaTexture(atlasSlot.texture, dirty.x, dirty.y, dirty.width, dirty.height, first, size);
}

void drawText(int32_t fontIndex, std::u16string_view text, uint32_t color, TextRect rect, uint32_t format) {
  const int f = fontOf(fontIndex);
  if (f < 0 || !Graphics.device || (format & DT_CALCRECT) != 0) return;
  text = text.substr(0, text.find(u'\0'));
  static std::array<font::GlyphQuad, kFontTextMaxGlyphs> quads;
  static std::array<SpriteVertex, 4 * kFontTextMaxGlyphs> vertices;
  const font::TextLayout layout =
      fontSystem->layout(f, text, {rect.left, rect.top, rect.right, rect.bottom}, format, quads);
  if (!syncAtlas() || layout.quadCount == 0) return;
  for (int i = 0; i < layout.quadCount; ++i) {
    const font::GlyphQuad& q = quads[i];
    SpriteVertex* v = &vertices[4 * i];
    v[0] = {q.x0, q.y0, 0, color, q.u0, q.v0};
    v[1] = {q.x1, q.y0, 0, color, q.u1, q.v0};
    v[2] = {q.x0, q.y1, 0, color, q.u0, q.v1};
    v[3] = {q.x1, q.y1, 0, color, q.u1, q.v1};
  }
  // The layout is in y-down pixels; outside pixel space it is flipped onto
  // the y-up screen.
  Matrix world = identityMatrix();
  if (!pixelSpace) {
    world.m[1][1] = -1.0f;
    world.m[3][1] = static_cast<float>(Graphics.screenSize[1]);
  }
  SetDeviceTransform(gfx::TransformKind::World, world);
  BindTextureSlot(&atlasSlot);
  gfx::setVertexFormat(gfx::VertexFormat::XyzDiffuseTex1);
  const auto n = static_cast<uint32_t>(layout.quadCount);
  gfx::drawIndexedPrimitiveUP(gfx::Primitive::TriangleList, 0, 4 * n, 2 * n, QuadListIndices(), vertices.data(),
                              sizeof(SpriteVertex));
}

}  // namespace

int32_t CreateSystemFont(int32_t font, std::u16string_view face, int32_t height) {
  if (font < 0 || static_cast<size_t>(font) >= Graphics.fonts.size() || height <= 0) return E_FAIL;
  if (Graphics.fonts[font] != kNoFont) {
    Fonts().close(Graphics.fonts[font]);
    Graphics.fonts[font] = kNoFont;
  }
  const int opened = Fonts().open(face, height);
  if (opened < 0) return E_FAIL;
  Graphics.fonts[font] = opened;
  return 0;
}

int32_t CreateFonts(int32_t language) {
  const std::u16string_view face = language == 0 ? kJapaneseFace : kEnglishFace;
  const int32_t* heights = language == 0 ? kJapaneseHeights : kEnglishHeights;
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t result = CreateSystemFont(i, face, heights[i]);
    if (result < 0) return result;
  }
  return 0;
}

void ReleaseSystemFonts() {
  for (int32_t& f : Graphics.fonts) {
    if (f != kNoFont && fontSystem) fontSystem->close(f);
    f = kNoFont;
  }
  ReleaseTexture(atlasSlot);
}

void BeginTextBatch() {}

void EndTextBatch() {}

void DrawFontText(int32_t font, std::u16string_view text, uint32_t color) {
  const TextRect at{static_cast<int32_t>(CurrentPos.x), static_cast<int32_t>(CurrentPos.y), 0, 0};
  drawText(font, text, color, at, DT_NOCLIP);
}

void DrawFontTextRect(int32_t font, std::u16string_view text, uint32_t color, TextRect rect, uint32_t format) {
  drawText(font, text, color, rect, format);
}

TextRect MeasureFontText(int32_t font, std::u16string_view text, TextRect rect) {
  const int f = fontOf(font);
  if (f < 0) return rect;
  text = text.substr(0, text.find(u'\0'));
  const font::Rect r = fontSystem->measure(f, text, {rect.left, rect.top, rect.right, rect.bottom});
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace nobra
