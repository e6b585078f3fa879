#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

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

// What a player lacking a language's font is told to install: the free
// faces tools/setup-deps.sh installs, as the README names them.
struct LanguageFonts {
  const char* texts;
  const char* package;
};
constexpr LanguageFonts kJapaneseFonts = {"Japanese", "fonts-vlgothic"};
constexpr LanguageFonts kEnglishFonts = {"English", "fonts-liberation2"};

std::unique_ptr<font::FontSystem> fontSystem;

// The languages whose missing fonts were named since the font system was
// made, so that a display reset or a settings change does not name them again.
std::array<bool, 2> fontShortfallNamed{};

// The game's two fonts opened ahead on a worker (PrefetchFonts): for which
// language, and the FontSystem's numbers of the two, -1 where one failed;
// pending until CreateFonts takes them or they are dropped. Whatever
// reaches the FontSystem on the main thread joins the worker first.
struct FontPrefetch {
  ~FontPrefetch() {
    if (worker.joinable()) worker.join();
  }
  std::thread worker;
  int32_t language = -1;
  std::array<int, 2> opened{-1, -1};
  bool pending = false;
};
FontPrefetch prefetch;

void JoinFontPrefetch() {
  if (prefetch.worker.joinable()) prefetch.worker.join();
}

// Fonts opened ahead and not taken are closed.
void DropPrefetchedFonts() {
  JoinFontPrefetch();
  if (!prefetch.pending) return;
  prefetch.pending = false;
  for (int opened : prefetch.opened)
    if (opened >= 0 && fontSystem) fontSystem->close(opened);
}
// The glyph atlas on the device, bound through the texture cache like any
// picture.
TextureSlot atlasSlot;

font::FontSystem& Fonts() {
  if (!fontSystem) fontSystem = std::make_unique<font::FontSystem>();
  return *fontSystem;
}

// The FontSystem's number for an engine font slot, or -1.
int fontOf(int32_t font) {
  JoinFontPrefetch();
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
  JoinFontPrefetch();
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

namespace {

std::u16string_view GameFace(int32_t language) { return language == 0 ? kJapaneseFace : kEnglishFace; }
const int32_t* GameHeights(int32_t language) { return language == 0 ? kJapaneseHeights : kEnglishHeights; }

// The fonts the worker opened, taken as CreateSystemFont would have opened
// them in turn: a first that failed leaves the second unmade.
int32_t AdoptPrefetchedFonts() {
  for (int32_t i = 0; i < 2; ++i) {
    if (Graphics.fonts[i] != kNoFont) {
      Fonts().close(Graphics.fonts[i]);
      Graphics.fonts[i] = kNoFont;
    }
    if (prefetch.opened[i] < 0) {
      for (int32_t j = i + 1; j < 2; ++j)
        if (prefetch.opened[j] >= 0) Fonts().close(prefetch.opened[j]);
      return E_FAIL;
    }
    Graphics.fonts[i] = prefetch.opened[i];
  }
  return 0;
}

}  // namespace

void PrefetchFonts(int32_t language) {
  DropPrefetchedFonts();
  prefetch.language = language;
  prefetch.opened = {-1, -1};
  prefetch.pending = true;
  prefetch.worker = std::thread([language] {
    font::FontSystem& fs = Fonts();
    for (int32_t i = 0; i < 2; ++i) prefetch.opened[i] = fs.open(GameFace(language), GameHeights(language)[i]);
  });
}

namespace {

int32_t MakeFonts(int32_t language) {
  JoinFontPrefetch();
  if (prefetch.pending && prefetch.language == language && Graphics.fonts.size() >= 2) {
    prefetch.pending = false;
    return AdoptPrefetchedFonts();
  }
  DropPrefetchedFonts();
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t result = CreateSystemFont(i, GameFace(language), GameHeights(language)[i]);
    if (result < 0) return result;
  }
  return 0;
}

// Without a face for the language the texts are blank, or show only the
// characters of a face of another script, and nothing else would say why.
void NameFontShortfall(int32_t language, int32_t result) {
  bool& named = fontShortfallNamed[language == 0 ? 0 : 1];
  const int f = result < 0 || Graphics.fonts.size() < 2 ? -1 : Graphics.fonts[0];
  if (named || (f >= 0 && Fonts().complete(f))) return;
  named = true;
  const LanguageFonts& wanted = language == 0 ? kJapaneseFonts : kEnglishFonts;
  const std::string face = font::toUtf8(GameFace(language));
  if (f < 0)
    std::fprintf(stderr,
                 "morvetalna: no installed font can draw the %s texts (the game asks for \"%s\"): they stay blank",
                 wanted.texts, face.c_str());
  else
    std::fprintf(stderr,
                 "morvetalna: no installed font has the characters of the %s texts (the game asks for \"%s\"): "
                 "they show only those of %s",
                 wanted.texts, face.c_str(), Fonts().faceFamily(f).c_str());
  std::fprintf(stderr, "; install one (on Debian: apt install %s)\n", wanted.package);
}

}  // namespace

int32_t CreateFonts(int32_t language) {
  const int32_t result = MakeFonts(language);
  NameFontShortfall(language, result);
  return result;
}

void ReleaseSystemFonts() {
  DropPrefetchedFonts();
  for (int32_t& f : Graphics.fonts) {
    if (f != kNoFont && fontSystem) fontSystem->close(f);
    f = kNoFont;
  }
  ReleaseTexture(atlasSlot);
}

void CloseFontSystem() {
  ReleaseSystemFonts();
  fontSystem.reset();
  fontShortfallNamed = {};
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
