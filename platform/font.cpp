/*
 * Turns UTF-16 text into positioned quads over one shared glyph atlas, with FreeType loading and
 * drawing the faces. Opening a font picks a first face that suits a probe text, adds fallback
 * faces for scripts still uncovered, and scales them all to one cell height. Layout then measures
 * each line through the glyph cache, which renders a character on first use, and writes quads from
 * the cached metrics and atlas places. Cache and atlas are emptied together and a generation
 * counter is raised, which is how layout learns that quads it has already written are stale. The
 * counter also moves when a font is closed.
 */
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <vector>

#include "platform/font_resolve.h"
#include "platform/glyph_atlas.h"

namespace platform::font {

namespace {

// What the game's Japanese texts are made of: kana, kanji, full-width
// punctuation, letters and digits, arrows, and plain ASCII.
constexpr std::u32string_view kJapaneseProbe = U"あいアイー漢字日本語、。「」！？ＡＺ０９→←↑↓×Aa09";
constexpr std::u32string_view kLatinProbe = U"AZaz09.,!?'\"-():";
// A face that covers its probe may still lack characters a text uses; the
// next faces cover the other script.
constexpr std::array<std::u32string_view, 2> kFallbackProbes = {kJapaneseProbe, kLatinProbe};
// Room for the first face and one more for each entry of kFallbackProbes.
constexpr int kMaxFaces = 3;
// Limit on the distinct characters taken from a caller's probe text.
constexpr int kMaxProbe = 64;

constexpr size_t kCacheSlots = 8192;                 // a power of two
// 6144 of 8192 slots. The free slots left over are also what ends the search loop in glyph() for a
// key that is not cached.
constexpr size_t kCacheLimit = kCacheSlots * 3 / 4;  // open addressing stays short

// Metrics are whole pixels: left and top place the bitmap against the pen and the baseline (top
// counts upward), advance moves the pen. x and y are atlas pixels and mean something only while
// placed is true.
struct Glyph {
  uint32_t key = 0;  // 0: free slot
  int16_t left = 0, top = 0, advance = 0;
  uint16_t x = 0, y = 0, width = 0, height = 0;
  bool missing = false;  // no face has the character
  bool placed = false;   // has pixels in the atlas
};

// Faces are searched in array order, so faces[0] is the one chosen for the name. The struct has no
// destructor: whoever drops a Font must release its faces first.
struct Font {
  bool open = false;
  int height = 0;
  int ascent = 0;
  int faceCount = 0;
  std::array<FT_Face, kMaxFaces> faces{};
  std::string file;
  bool complete = true;  // its first face has every character it was asked for
};

// Beyond Unicode: no face has it, so a lone surrogate draws nothing.
constexpr char32_t kInvalid = 0x110000;

// Next code point of a UTF-16 text; a lone surrogate reads as kInvalid.
char32_t nextCodePoint(std::u16string_view text, size_t& i) {
  // Needs i < text.size(); moves i by one unit, or by two for a valid pair. D83D DE00 gives
  // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  const char32_t c = text[i++];
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  if (c >= 0xD800 && c <= 0xDFFF) return kInvalid;
  return c;
}

// True for an empty text, so an empty face name is handled as a Latin one.
bool isAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

// FreeType gives index 0 for a character the face's character map lacks; that glyph is the empty
// box.
bool faceHas(FT_Face face, char32_t c) { return FT_Get_Char_Index(face, c) != 0; }

}  // namespace

std::string toUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c = nextCodePoint(text, i);
    // A surrogate has no valid UTF-8 form, so a lone one becomes the replacement character.
    if (c == kInvalid) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Three bytes carry 4 + 6 + 6 bits: U+3042 becomes E3 81 82.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct FontSystem::Impl {
  explicit Impl(int atlasSize) : atlas(atlasSize), cache(kCacheSlots) {
    // With a null library open() refuses every request, so no other method gets as far as using
    // it.
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~Impl() {
    // Faces go before the library: FT_Done_FreeType frees the faces it still holds, and releasing
    // one after that would touch freed memory. A closed slot has no faces and passes through
    // unharmed.
    for (int i = 0; i < kMaxFonts; ++i) closeFont(i);
    if (library) FT_Done_FreeType(library);
  }

  FT_Library library = nullptr;
  FontResolver resolver;
  GlyphAtlas atlas;
  std::array<Font, kMaxFonts> fonts{};
  std::vector<Glyph> cache;
  size_t cacheCount = 0;
  uint32_t generation = 0;
  uint64_t rendered = 0;
  // Overwritten by the next glyph that cannot be cached, so a pointer to it must be used before
  // glyph() is called again.
  Glyph scratch;  // a glyph that could not be cached during a no-reset pass

  const Font* get(int font) const { return font >= 0 && font < kMaxFonts && fonts[font].open ? &fonts[font] : nullptr; }

  // Leaves the cache alone. Its glyphs are keyed by font number, so a caller that goes on using
  // the cache must reset it too.
  void closeFont(int i) {
    Font& f = fonts[i];
    for (int k = 0; k < f.faceCount; ++k) FT_Done_Face(f.faces[k]);
    f = Font{};
  }

  // Atlas and cache must be emptied together, since cached glyphs hold atlas positions. Glyph
  // pointers handed out earlier then read as free slots.
  void resetCache() {
    std::fill(cache.begin(), cache.end(), Glyph{});
    cacheCount = 0;
    atlas.reset();
    ++generation;
  }

  // A face from the candidates whose cmap really has every probe character,
  // skipping faces the font already holds.
  FT_Face loadCovering(const std::vector<FaceCandidate>& candidates, std::u32string_view probe, const Font& font,
                       std::string* file = nullptr) {
    for (const FaceCandidate& c : candidates) {
      FT_Face face = nullptr;
      if (FT_New_Face(library, c.file.c_str(), c.index, &face) != 0) continue;
      // Compared by family name, so another style of a family already held counts as a duplicate
      // too.
      const bool duplicate = std::any_of(font.faces.begin(), font.faces.begin() + font.faceCount, [&](FT_Face f) {
        return f->family_name && face->family_name && std::string_view(f->family_name) == face->family_name;
      });
      // Asks the opened face itself instead of relying on the coverage the resolver reported. The
      // face returned belongs to the caller; rejected ones are released below.
      const bool covers = std::all_of(probe.begin(), probe.end(), [&](char32_t ch) { return faceHas(face, ch); });
      if (!duplicate && covers && FT_IS_SCALABLE(face)) {
        if (file) *file = c.file;
        return face;
      }
      FT_Done_Face(face);
    }
    return nullptr;
  }

  // The first face of the candidates that loads and has any probe character.
  FT_Face loadNearest(const std::vector<FaceCandidate>& candidates, std::u32string_view probe, std::string* file) {
    // Relies on the order of the candidates: asked for with whole = false, they come sorted by how
    // many probe characters they have, so the first usable one is the best.
    for (const FaceCandidate& c : candidates) {
      FT_Face face = nullptr;
      if (FT_New_Face(library, c.file.c_str(), c.index, &face) != 0) continue;
      if (FT_IS_SCALABLE(face) &&
          std::any_of(probe.begin(), probe.end(), [&](char32_t ch) { return faceHas(face, ch); })) {
        *file = c.file;
        return face;
      }
      FT_Done_Face(face);
    }
    return nullptr;
  }

  // Scales a face so that ascent + descent is the cell height.
  bool sizeFace(FT_Face face, int height) {
    // FreeType counts in 1/64 pixel here, so a height of 20 is requested as 1280. REAL_DIM applies
    // it to ascender minus descender rather than to the em square.
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = static_cast<FT_Long>(height) * 64;
    return FT_Request_Size(face, &request) == 0;
  }

  // The glyph of a character, rendered into the atlas on first use. With
  // mayReset false a full atlas is not emptied: the glyph keeps its metrics
  // but gets no pixels.
  const Glyph* glyph(int font, char32_t c, bool mayReset, bool* truncated) {
    // Font number above, code point in the low 21 bits, which also hold kInvalid (0x110000). The +
    // 1 keeps the key of font 0 and character 0 from being 0, the mark of a free slot: font 0 with
    // 'A' gives 0x200041.
    const uint32_t key = (static_cast<uint32_t>(font + 1) << 21) | (static_cast<uint32_t>(c) & 0x1FFFFF);
    size_t slot = (key * 2654435761u) & (kCacheSlots - 1);
    // Linear probing, wrapping at the table's end. When the loop ends without a match, slot is the
    // free place where the new glyph will go.
    while (cache[slot].key != 0) {
      if (cache[slot].key == key) return &cache[slot];
      slot = (slot + 1) & (kCacheSlots - 1);
    }

    const Font& f = fonts[font];
    Glyph g;
    g.key = key;
    FT_Face face = nullptr;
    FT_UInt index = 0;
    // Stops at the first face that has the character, leaving index and face as a matching pair.
    for (int k = 0; k < f.faceCount && index == 0; ++k) {
      index = FT_Get_Char_Index(f.faces[k], c);
      face = f.faces[k];
    }
    bool fits = true;
    // Cached like any other glyph, with zero advance, so the faces are not searched again for it.
    if (index == 0) {
      g.missing = true;
    } else if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
      const FT_GlyphSlot s = face->glyph;
      ++rendered;
      // Advances come in 1/64 pixel and are rounded to the nearest pixel: 680 gives (680 + 32) >>
      // 6 = 11.
      g.advance = static_cast<int16_t>((s->advance.x + 32) >> 6);
      g.left = static_cast<int16_t>(s->bitmap_left);
      g.top = static_cast<int16_t>(s->bitmap_top);
      const FT_Bitmap& bm = s->bitmap;
      // A space has an advance but no bitmap; it skips the atlas and still counts as fitting.
      if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        int x = 0, y = 0;
        // The cache limit is tested first, so no atlas room is spent on a glyph that could not be
        // remembered.
        bool ok = cacheCount < kCacheLimit && atlas.place(w, h, bm.buffer, bm.pitch, &x, &y);
        if (!ok && mayReset) {
          resetCache();
          // The table is empty now, so the slot found by probing the old one no longer applies;
          // the key's home slot is free.
          slot = (key * 2654435761u) & (kCacheSlots - 1);
          ok = atlas.place(w, h, bm.buffer, bm.pitch, &x, &y);
        }
        if (ok) {
          g.placed = true;
          g.x = static_cast<uint16_t>(x), g.y = static_cast<uint16_t>(y);
          g.width = static_cast<uint16_t>(w), g.height = static_cast<uint16_t>(h);
        } else {
          fits = false;
          if (truncated) *truncated = true;
        }
      }
    }
    // Kept out of the cache, so that a later call tries again to place it instead of finding a
    // glyph without pixels.
    if (!fits || cacheCount >= kCacheLimit) {
      scratch = g;
      return &scratch;
    }
    cache[slot] = g;
    ++cacheCount;
    return &cache[slot];
  }

  // Width of one line (up to '\n' or the end) by advances; i moves past it.
  int lineWidth(int font, std::u16string_view text, size_t& i, bool singleLine, bool mayReset, int* missing) {
    // Measuring goes through glyph(), so it already renders new characters into the atlas. Both
    // callers pass mayReset false, which means measuring cannot empty it.
    int width = 0;
    while (i < text.size()) {
      const char32_t c = nextCodePoint(text, i);
      // i already stands behind the '\n', at the start of the next line. With singleLine the break
      // is skipped and takes no width.
      if (c == u'\n' && !singleLine) break;
      if (c == u'\n' || c == u'\r') continue;
      const Glyph* g = glyph(font, c, mayReset, nullptr);
      if (g->missing && missing) ++*missing;
      width += g->advance;
    }
    return width;
  }
};

FontSystem::FontSystem(int atlasSize) : impl_(std::make_unique<Impl>(atlasSize)) {}
FontSystem::~FontSystem() = default;

int FontSystem::open(std::u16string_view face, int pixelHeight, std::u16string_view probeText) {
  Impl& m = *impl_;
  if (!m.library || !m.resolver.ready() || pixelHeight <= 0 || pixelHeight > 1000) return -1;
  int id = 0;
  while (id < kMaxFonts && m.fonts[id].open) ++id;
  if (id == kMaxFonts) return -1;

  const bool japanese = !isAscii(face);
  std::u32string probe;
  if (probeText.empty()) {
    probe = japanese ? kJapaneseProbe : kLatinProbe;
  } else {
    // Repeats and line breaks are left out, so the limit counts distinct characters.
    for (size_t i = 0; i < probeText.size() && probe.size() < kMaxProbe;) {
      const char32_t c = nextCodePoint(probeText, i);
      if (c != u'\n' && c != u'\r' && probe.find(c) == std::u32string::npos) probe += c;
    }
  }
  const std::string family = toUtf8(face);
  const std::string_view lang = japanese ? "ja" : "";

  Font font;
  FT_Face primary = m.loadCovering(m.resolver.candidates(family, probe, lang), probe, font, &font.file);
  if (!primary) {
    // No installed face has all the characters: the one that has most of
    // them draws what it can, rather than nothing at all.
    primary = m.loadNearest(m.resolver.candidates(family, probe, lang, false), probe, &font.file);
    font.complete = false;
  }
  if (!primary) return -1;
  font.faces[font.faceCount++] = primary;
  for (std::u32string_view fallback : kFallbackProbes) {
    if (font.faceCount == kMaxFaces) break;
    // Tests the faces held so far together: a script they cover between them needs no further
    // face. An added face must cover the whole fallback probe by itself.
    const bool covered = std::all_of(fallback.begin(), fallback.end(), [&](char32_t c) {
      return std::any_of(font.faces.begin(), font.faces.begin() + font.faceCount,
                         [&](FT_Face f) { return faceHas(f, c); });
    });
    if (covered) continue;
    if (FT_Face extra = m.loadCovering(m.resolver.candidates(family, fallback, ""), fallback, font)) {
      font.faces[font.faceCount++] = extra;
    }
  }
  for (int k = 0; k < font.faceCount; ++k) {
    if (!m.sizeFace(font.faces[k], pixelHeight)) {
      // The local Font does not release its faces, and no slot owns them yet.
      for (int j = 0; j < font.faceCount; ++j) FT_Done_Face(font.faces[j]);
      return -1;
    }
  }
  const FT_Size_Metrics& metrics = primary->size->metrics;
  font.height = pixelHeight;
  // Read after sizeFace, which sets these metrics. The clamp keeps the baseline inside the cell,
  // and glyphs from fallback faces stand on this same baseline.
  font.ascent = std::clamp(static_cast<int>((metrics.ascender + 32) >> 6), 1, pixelHeight);
  font.open = true;
  // The slot takes over the faces here, after the last step that can fail; a refused open() leaves
  // the slots unchanged.
  m.fonts[id] = std::move(font);
  return id;
}

void FontSystem::close(int font) {
  if (!impl_->get(font)) return;
  impl_->closeFont(font);
  // Glyphs are keyed by font number, which the next font may take.
  impl_->resetCache();
}

void FontSystem::closeAll() {
  for (int i = 0; i < kMaxFonts; ++i) close(i);
}

bool FontSystem::isOpen(int font) const { return impl_->get(font) != nullptr; }

std::string FontSystem::faceFile(int font) const {
  const Font* f = impl_->get(font);
  return f ? f->file : std::string();
}

std::string FontSystem::faceFamily(int font) const {
  const Font* f = impl_->get(font);
  // An open font holds at least its first face, so faces[0] is valid here.
  return f != nullptr && f->faces[0]->family_name != nullptr ? f->faces[0]->family_name : std::string();
}

bool FontSystem::complete(int font) const {
  const Font* f = impl_->get(font);
  return f != nullptr && f->complete;
}

int FontSystem::lineHeight(int font) const {
  const Font* f = impl_->get(font);
  return f ? f->height : 0;
}

bool FontSystem::covers(int font, std::u16string_view text) const {
  const Font* f = impl_->get(font);
  if (!f) return false;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = nextCodePoint(text, i);
    if (c == u'\n' || c == u'\r') continue;
    // A lone surrogate is in no face, so a text containing one is not covered.
    if (std::none_of(f->faces.begin(), f->faces.begin() + f->faceCount, [&](FT_Face face) { return faceHas(face, c); }))
      return false;
  }
  return true;
}

Rect FontSystem::measure(int font, std::u16string_view text, Rect rect) {
  // No alignment flags are passed, so only the size of the bounds matters. An empty text or a
  // closed font gives a rectangle of zero size at left, top.
  const TextLayout l = layout(font, text, rect, kDtCalcRect, {});
  return {rect.left, rect.top, rect.left + (l.bounds.right - l.bounds.left), rect.top + l.height};
}

TextLayout FontSystem::layout(int font, std::u16string_view text, Rect rect, uint32_t flags, std::span<GlyphQuad> out) {
  TextLayout result;
  Impl& m = *impl_;
  const Font* f = m.get(font);
  if (!f || text.empty()) {
    result.bounds = {rect.left, rect.top, rect.left, rect.top};
    return result;
  }
  const bool singleLine = (flags & kDtSingleLine) != 0;

  // A final '\n' ends its line without starting another.
  int lines = 0, widest = 0;
  size_t pos = 0;
  // Runs at least once: "a\n" is one line, "a\n\nb" three. Missing characters are counted in this
  // pass alone, so laying the text out a second time does not count them twice.
  do {
    widest = std::max(widest, m.lineWidth(font, text, pos, singleLine, false, &result.missing));
    ++lines;
  } while (pos < text.size());
  result.height = lines * f->height;

  int top = rect.top;
  // Bottom wins when both vertical flags are set.
  if (flags & kDtBottom) {
    top = rect.bottom - result.height;
  } else if (flags & kDtVCenter) {
    // A block higher than the rectangle sticks out on both sides: 40 pixels in a zero-height
    // rectangle at 100 start at 80.
    top = rect.top + (rect.bottom - rect.top - result.height) / 2;
  }
  // Right wins over centre. A line of 50 centred between 10 and 110 starts at 10 + (100 - 50) / 2
  // = 35.
  auto lineLeft = [&](int width) {
    if (flags & kDtRight) return rect.right - width;
    if (flags & kDtCenter) return rect.left + (rect.right - rect.left - width) / 2;
    return rect.left;
  };
  if (flags & kDtCalcRect) {
    result.bounds = {lineLeft(widest), top, lineLeft(widest) + widest, top + result.height};
    return result;
  }

  const float texel = 1.0f / static_cast<float>(m.atlas.size());
  // A glyph that empties the atlas invalidates the quads already written, so
  // the text is laid out once more, this time without emptying it again:
  // the atlas is emptied at most once per text, and a text too large for it
  // draws what fits.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const uint32_t generation = m.generation;
    // The second pass cannot empty the atlas, so the generation holds still and that pass runs to
    // its end.
    const bool mayReset = attempt == 0;
    result.quadCount = 0;
    result.truncated = false;
    result.bounds = {rect.left, top, rect.left, top};
    bool firstLine = true;
    int lineTop = top;
    size_t i = 0;
    bool emptied = false;
    do {
      // Looks ahead for the line's width, which alignment needs before the first quad, and for its
      // end, which bounds the drawing loop below.
      size_t scan = i;
      const int width = m.lineWidth(font, text, scan, singleLine, false, nullptr);
      int pen = lineLeft(width);
      if (firstLine) {
        result.bounds.left = pen;
        result.bounds.right = pen + width;
        firstLine = false;
      } else {
        result.bounds.left = std::min(result.bounds.left, pen);
        result.bounds.right = std::max(result.bounds.right, pen + width);
      }
      const int baseline = lineTop + f->ascent;
      while (i < scan) {
        const char32_t c = nextCodePoint(text, i);
        if (c == u'\n' || c == u'\r') continue;
        const Glyph* g = m.glyph(font, c, mayReset, &result.truncated);
        // The new glyph is in the fresh atlas, but quads written before it point at places that
        // are gone, so the pass is given up.
        if (m.generation != generation) {
          emptied = true;
          break;
        }
        if (g->placed) {
          if (result.quadCount < static_cast<int>(out.size())) {
            GlyphQuad& q = out[result.quadCount++];
            q.x0 = static_cast<float>(pen + g->left);
            // Screen y runs down while top counts up from the baseline, hence the subtraction.
            q.y0 = static_cast<float>(baseline - g->top);
            q.x1 = q.x0 + g->width;
            q.y1 = q.y0 + g->height;
            // Atlas pixels become fractions of its side: x = 256 in an atlas of 1024 gives 0.25.
            q.u0 = g->x * texel;
            q.v0 = g->y * texel;
            q.u1 = (g->x + g->width) * texel;
            q.v1 = (g->y + g->height) * texel;
          } else {
            // The pen still advances below, so the bounds stay right for the whole text even when
            // the buffer is full.
            result.truncated = true;
          }
        }
        pen += g->advance;
      }
      lineTop += f->height;
    } while (i < text.size() && !emptied);
    result.bounds.bottom = top + result.height;
    if (!emptied) break;
  }
  return result;
}

int FontSystem::atlasSize() const { return impl_->atlas.size(); }
std::span<const uint8_t> FontSystem::atlasPixels() const { return impl_->atlas.pixels(); }
uint32_t FontSystem::atlasVersion() const { return impl_->atlas.version(); }
// Also changes when an open font is closed, since close() empties the atlas; quads kept from
// before are stale then too.
uint32_t FontSystem::atlasGeneration() const { return impl_->generation; }
DirtyRect FontSystem::takeDirtyRect() { return impl_->atlas.takeDirtyRect(); }
// Counts each successful FreeType load, including blanks such as the space and glyphs that found
// no room in the atlas.
uint64_t FontSystem::glyphsRendered() const { return impl_->rendered; }

}  // namespace platform::font
