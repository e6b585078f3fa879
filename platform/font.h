#pragma once
// System fonts: faces found by name, glyphs in one atlas, text laid out as
// positioned quads. The CPU half only; the graphics layer uploads the atlas
// and draws the quads.
//
// Rules:
// - Text is UTF-16 (char16_t); surrogate pairs are decoded, a lone surrogate
//   counts as a missing character. '\n' starts a new line, '\r' is ignored.
// - A font is asked for by the face name the game gives and a cell height in
//   pixels (ascent + descent, which is also the line spacing). The name is a
//   wish: the face chosen is the nearest installed one that really has the
//   characters of a probe text (Japanese when the name is not plain ASCII,
//   Latin otherwise), never one that would draw empty boxes; only where no
//   face has them all, the one that has most. Characters the
//   chosen face lacks come from a fallback face; a character no face has
//   takes no room and draws nothing.
// - The atlas is 8-bit alpha, owned here. When a glyph no longer fits, the
//   atlas and every cached glyph are dropped and the text being laid out is
//   laid out again, so quads are valid until the next layout call; draw them
//   before laying out more text. Laying out text whose glyphs are cached
//   allocates nothing and renders nothing.
// - Nothing here needs a display: the same code runs headless.
// Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform::font {

// Format flags, with the values the game passes to its text calls.
constexpr uint32_t kDtTop = 0x0;
constexpr uint32_t kDtLeft = 0x0;
constexpr uint32_t kDtCenter = 0x1;
constexpr uint32_t kDtRight = 0x2;
constexpr uint32_t kDtVCenter = 0x4;
constexpr uint32_t kDtBottom = 0x8;
constexpr uint32_t kDtWordBreak = 0x10;  // accepted, not applied: the game never wraps
constexpr uint32_t kDtSingleLine = 0x20;
constexpr uint32_t kDtNoClip = 0x100;  // accepted; text is never clipped
constexpr uint32_t kDtCalcRect = 0x400;

constexpr int kMaxFonts = 8;

struct Rect {
  int32_t left, top, right, bottom;
  bool operator==(const Rect&) const = default;
};

// One glyph: screen pixels (y down) and normalised atlas coordinates.
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

struct TextLayout {
  int quadCount = 0;       // quads written to the caller's buffer
  int height = 0;          // height of the formatted text, what the text call returns
  Rect bounds{};           // box of the lines (widths by advance), after alignment
  int missing = 0;         // characters no face has
  bool truncated = false;  // the buffer or an empty atlas could not take every glyph
};

// Where the atlas changed since the graphics layer last took it.
struct DirtyRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

class FontSystem {
 public:
  explicit FontSystem(int atlasSize = 1024);
  ~FontSystem();
  FontSystem(const FontSystem&) = delete;
  FontSystem& operator=(const FontSystem&) = delete;

  // A font for the face name and cell height (an empty probe picks the
  // built-in one for the name). Where no installed face covers the probe, the
  // face that has most of its characters, and complete() says so; -1 when no
  // face has any of them.
  int open(std::u16string_view face, int pixelHeight, std::u16string_view probe = {});
  // Drops the font; the glyph cache and atlas are emptied with it.
  void close(int font);
  void closeAll();
  bool isOpen(int font) const;

  // File and family name of the face chosen first for a font (empty when
  // not open).
  std::string faceFile(int font) const;
  std::string faceFamily(int font) const;
  // False for a font whose first face lacks some of the characters it was
  // asked for (and for one not open).
  bool complete(int font) const;
  int lineHeight(int font) const;
  // True when every character of the text has a glyph in one of the font's faces.
  bool covers(int font, std::u16string_view text) const;

  // The rectangle a text call with kDtCalcRect gives back: left and top kept,
  // right = left + widest line, bottom = top + lines x line height.
  Rect measure(int font, std::u16string_view text, Rect rect);

  // Lays the text out in the rectangle: kDtCenter / kDtRight centre or
  // right-align each line between left and right, kDtVCenter / kDtBottom
  // place the block of lines between top and bottom; a zero-width or
  // zero-height rectangle aligns on its edge. kDtCalcRect writes no quads
  // and only fills height and bounds. Quads beyond the buffer are dropped.
  TextLayout layout(int font, std::u16string_view text, Rect rect, uint32_t flags, std::span<GlyphQuad> out);

  int atlasSize() const;
  std::span<const uint8_t> atlasPixels() const;  // atlasSize x atlasSize, row-major
  // Changes on every write to the atlas.
  uint32_t atlasVersion() const;
  // Changes when the atlas is emptied to make room.
  uint32_t atlasGeneration() const;
  // The region written since the last call, which clears it.
  DirtyRect takeDirtyRect();
  // Glyphs rendered into the atlas since construction.
  uint64_t glyphsRendered() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The UTF-8 spelling of a UTF-16 text, for names and messages.
std::string toUtf8(std::u16string_view text);

}  // namespace platform::font
