#pragma once
// Glyphs of a TrueType font rendered through FreeType at one pixel size:
// the bitmap font's source and the labels on the stand-in sheets.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace makedata {

struct Glyph {
  int width = 0, height = 0;
  int left = 0, top = 0;  // bitmap offset from the pen and above the baseline
  int advance = 0;
  std::vector<uint8_t> coverage;
};

class GlyphFont {
 public:
  // ASCII 32-126 of the font file at `pixelHeight`; nothing when FreeType
  // cannot open the file.
  static std::optional<GlyphFont> Load(const std::string& path, int pixelHeight);
  const Glyph* Find(int code) const;
  int Ascent() const { return ascent_; }

 private:
  std::map<int, Glyph> glyphs_;
  int ascent_ = 0;
};

// The monospaced font the tool renders with (fontconfig's match for
// "DejaVu Sans Mono", or a known path); empty when none is found.
std::string FindMonospaceFont();

}  // namespace makedata
