/*
 * Renders the printable ASCII of a font file into coverage bitmaps held by the GlyphFont itself,
 * so nothing of FreeType outlives the load. FindMonospaceFont yields a path, Load renders it at
 * one pixel height, and Find then looks glyphs up by character code.
 */
#include "tools/makedata/glyph_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

namespace makedata {

std::optional<GlyphFont> GlyphFont::Load(const std::string& path, int pixelHeight) {
  FT_Library lib;
  if (FT_Init_FreeType(&lib) != 0) return std::nullopt;
  FT_Face face;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(lib);
    return std::nullopt;
  }
  GlyphFont font;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight));
  // FreeType's metrics here are in 64ths of a pixel: 832 >> 6 gives 13.
  font.ascent_ = static_cast<int>(face->size->metrics.ascender >> 6);
  for (int code = 32; code < 127; ++code) {
    // A character that fails to load is left out, so Find returns null for it.
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    Glyph g;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = static_cast<int>(slot->advance.x >> 6);
    g.coverage.resize(static_cast<size_t>(g.width * g.height));
    // The next FT_Load_Char reuses the slot, hence the copy. Source rows lie `pitch` bytes apart,
    // which may exceed the width; the copy packs them.
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        g.coverage[static_cast<size_t>(y * g.width + x)] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    font.glyphs_[code] = std::move(g);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return font;
}

const Glyph* GlyphFont::Find(int code) const {
  auto it = glyphs_.find(code);
  return it == glyphs_.end() ? nullptr : &it->second;
}

std::string FindMonospaceFont() {
  for (const char* known :
       {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "/usr/share/fonts/dejavu/DejaVuSansMono.ttf"})
    if (std::filesystem::exists(known)) return known;
  std::string found;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // The match is the nearest installed font, not necessarily the one named.
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
      FcChar8* file = nullptr;
      // The string belongs to `match`, so it is copied before the pattern is destroyed.
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) found = reinterpret_cast<char*>(file);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  return found;
}

}  // namespace makedata
