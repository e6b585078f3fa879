#pragma once
// An RGBA picture the tool draws its stand-in sheets on, and its PNG form.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace makedata {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

class GlyphFont;

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows top first, 4 bytes a pixel

  Canvas(int w, int h, Rgba fill = {0, 0, 0, 0});
  void Blend(int x, int y, Rgba c);  // source-over, clipped
  void FillRect(int x, int y, int w, int h, Rgba c);
  void FrameRect(int x, int y, int w, int h, Rgba c, int thickness = 1);
  void FillCircle(double cx, double cy, double r, Rgba c);
  void Ring(double cx, double cy, double r, double thickness, Rgba c);
  void Line(double x0, double y0, double x1, double y1, Rgba c, double thickness = 1);
  // Text in the font's pixels, tinted; returns the width drawn.
  int Text(const GlyphFont& font, int x, int y, std::string_view text, Rgba c);
};

std::vector<uint8_t> EncodePng(const Canvas& canvas);

// Width, height and pixels of a PNG file; nothing when it does not decode.
std::optional<Canvas> DecodePng(std::span<const uint8_t> file);

// A colour of the hue circle (0..1) at the given lightness (0..1).
Rgba Hue(double hue, double saturation, double lightness, uint8_t alpha = 255);
Rgba Shade(Rgba c, double factor);

}  // namespace makedata
