/*
 * Draws shapes and text in software onto a buffer of four bytes per pixel, in the order red,
 * green, blue, alpha. Shapes and glyphs end in Blend, which clips to the canvas and mixes by
 * alpha, so callers may draw partly outside. Later calls are laid over earlier ones. PNG reading
 * and writing is handed to platform::image, and the last two functions only compute colours.
 */
#include "tools/makedata/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/image.h"
#include "tools/makedata/glyph_font.h"

namespace makedata {

Canvas::Canvas(int w, int h, Rgba fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = fill.r;
    pixels[i + 1] = fill.g;
    pixels[i + 2] = fill.b;
    pixels[i + 3] = fill.a;
  }
}

void Canvas::Blend(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width || y >= height || c.a == 0) return;
  uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  // An opaque colour hides what is below, and an empty pixel has no colour worth mixing, so both
  // cases are a plain copy.
  if (c.a == 255 || p[3] == 0) {
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    return;
  }
  const int a = c.a;
  // Colours are stored without alpha multiplied in, so mix divides by outA. Alpha 128 over an
  // opaque pixel gives 128 + 127 = 255, and 200 over 100 gives (25600 + 12700) / 255 = 150.
  const int outA = a + p[3] * (255 - a) / 255;
  // outA is rounded down, so a light colour over another can come out a
  // little above 255: held there rather than wrapped round to black.
  auto mix = [&](uint8_t dst, uint8_t src) {
    return static_cast<uint8_t>(std::min(255, (src * a + dst * p[3] * (255 - a) / 255) / std::max(1, outA)));
  };
  p[0] = mix(p[0], c.r);
  p[1] = mix(p[1], c.g);
  p[2] = mix(p[2], c.b);
  // Written last, because mix still reads the old alpha from p[3].
  p[3] = static_cast<uint8_t>(outA);
}

void Canvas::FillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width, x + w); ++i) Blend(i, j, c);
}

void Canvas::FrameRect(int x, int y, int w, int h, Rgba c, int t) {
  FillRect(x, y, w, t, c);
  FillRect(x, y + h - t, w, t, c);
  // The sides leave out the top and bottom strips, so a translucent colour is not blended twice at
  // the corners. A height of 10 with t = 2 gives sides of 6.
  FillRect(x, y + t, t, h - 2 * t, c);
  FillRect(x + w - t, y + t, t, h - 2 * t, c);
}

// A ring centred on r / 2 with thickness r has its outer edge at r and its inner edge at 0.
void Canvas::FillCircle(double cx, double cy, double r, Rgba c) { Ring(cx, cy, r / 2, r, c); }

void Canvas::Ring(double cx, double cy, double r, double thickness, Rgba c) {
  const double outer = r + thickness / 2, inner = r - thickness / 2;
  for (int y = static_cast<int>(cy - outer - 1); y <= static_cast<int>(cy + outer + 1); ++y)
    for (int x = static_cast<int>(cx - outer - 1); x <= static_cast<int>(cx + outer + 1); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Each edge fades over one pixel: with outer at 10, a pixel centre at distance 9.5 is fully
      // covered, at 10 half and at 10.5 not at all.
      const double cover = std::clamp(outer - d + 0.5, 0.0, 1.0) * std::clamp(d - inner + 0.5, 0.0, 1.0);
      if (cover > 0) Blend(x, y, {c.r, c.g, c.b, static_cast<uint8_t>(c.a * cover)});
    }
}

void Canvas::Line(double x0, double y0, double x1, double y1, Rgba c, double thickness) {
  const double len = std::hypot(x1 - x0, y1 - y0);
  // Two steps per pixel of length leave no gaps, and the minimum of 1 keeps the division valid and
  // draws a dot for a line of no length.
  const int steps = std::max(1, static_cast<int>(len * 2));
  for (int s = 0; s <= steps; ++s) {
    const double t = static_cast<double>(s) / steps;
    const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    const int h = static_cast<int>(thickness / 2);
    FillRect(static_cast<int>(x) - h, static_cast<int>(y) - h, std::max(1, static_cast<int>(thickness)),
             std::max(1, static_cast<int>(thickness)), c);
  }
}

int Canvas::Text(const GlyphFont& font, int x, int y, std::string_view text, Rgba c) {
  int pen = x;
  for (char ch : text) {
    // The cast keeps bytes above 127 from turning negative. A byte without a glyph is skipped and
    // takes no width.
    const Glyph* g = font.Find(static_cast<unsigned char>(ch));
    if (!g) continue;
    for (int j = 0; j < g->height; ++j)
      for (int i = 0; i < g->width; ++i) {
        const uint8_t cover = g->coverage[static_cast<size_t>(j * g->width + i)];
        if (cover)
          Blend(pen + g->left + i, y + font.Ascent() - g->top + j,
                {c.r, c.g, c.b, static_cast<uint8_t>(c.a * cover / 255)});
      }
    pen += g->advance;
  }
  return pen - x;
}

std::vector<uint8_t> EncodePng(const Canvas& canvas) {
  return platform::image::encodePng(canvas.width, canvas.height, canvas.pixels);
}

std::optional<Canvas> DecodePng(std::span<const uint8_t> file) {
  platform::image::Image image;
  if (!platform::image::decode(file, image)) return std::nullopt;
  Canvas c(image.width, image.height);
  c.pixels = std::move(image.rgba);
  return c;
}

Rgba Hue(double hue, double s, double l, uint8_t alpha) {
  auto channel = [&](double n) {
    const double k = std::fmod(n + hue * 12, 12.0);
    const double a = s * std::min(l, 1 - l);
    // Hue is counted in whole turns. For hue 0, s 1 and l 0.5, red has k = 0 and gives 255, while
    // green (k = 8) and blue (k = 4) give 0.
    return static_cast<uint8_t>(std::lround(255 * (l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0})))));
  };
  return {channel(0), channel(8), channel(4), alpha};
}

Rgba Shade(Rgba c, double f) {
  // Factors above 1 lighten until the channel is full: 200 * 1.5 = 300 is held at 255.
  auto m = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0, 255.0)); };
  return {m(c.r), m(c.g), m(c.b), c.a};
}

}  // namespace makedata
