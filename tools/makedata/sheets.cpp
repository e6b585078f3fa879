/*
 * Paints pictures from arithmetic alone: a glyph sheet, a grid of 40 px map chips, a ringed
 * background and framed landscapes. Each function creates a Canvas, paints it from back to front
 * and returns it by value, keeping no state between calls, so equal arguments give equal pictures.
 * Later shapes cover earlier ones, which makes the order of the drawing calls part of the result.
 * Chip sets and backgrounds derive their hue from their number by the same formula, so a set and
 * the background of the same number match.
 */
#include "tools/makedata/sheets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "frontend/ending/ending_looks.h"

namespace makedata {

namespace {

constexpr double kPi = 3.141592653589793;
const Rgba kOutline{16, 16, 24, 255};

}  // namespace

// Codes 32 to 127 fill rows 2 to 7 of the 16-column grid, so nothing is drawn below row 127 of the
// 256. Code 65, for example, lands in the cell at (8, 64). A code the font lacks leaves its cell
// untouched.
Canvas DrawFontPicture(const GlyphFont& font) {
  Canvas canvas(128, 256);
  for (int code = 32; code < 128; ++code) {
    const Glyph* g = font.Find(code);
    if (!g) continue;
    const int cellX = code % 16 * 8, cellY = code / 16 * 16;
    // Centres the advance width, not the inked width: an advance of 6 starts the pen 1 px into the
    // cell.
    const int penX = cellX + (8 - g->advance) / 2;
    // The baseline lies 12 rows down, which leaves rows 12 to 15 of the cell for descenders.
    const int baseY = cellY + 12;
    for (int j = 0; j < g->height; ++j)
      for (int i = 0; i < g->width; ++i) {
        const int x = penX + g->left + i, y = baseY - g->top + j;
        // Glyphs stay inside their own cell, so neighbours never bleed.
        if (x < cellX || x >= cellX + 8 || y < cellY || y >= cellY + 16) continue;
        // Coverage is one byte per pixel, in rows of exactly g->width with no padding; it becomes
        // the alpha of plain white.
        const uint8_t cover = g->coverage[static_cast<size_t>(j * g->width + i)];
        if (cover) canvas.Blend(x, y, {255, 255, 255, cover});
      }
  }
  return canvas;
}

Canvas DrawChipSet(int chipSet, const GlyphFont& labels) {
  Canvas canvas(400, 400);
  // The fmod keeps the hue below 1: set 7 gives 0.96, while set 8 reaches 1.09 and wraps to 0.09.
  const double hue = std::fmod(0.13 * chipSet + 0.05, 1.0);
  const Rgba base = Hue(hue, 0.45, 0.45), light = Hue(hue, 0.5, 0.65), dark = Hue(hue, 0.5, 0.25);
  // Starts at 1, so cell 0 stays as the new canvas left it.
  for (int def = 1; def < 100; ++def) {
    const int x = def % 10 * 40, y = def / 10 * 40;
    // Four courses of 10 rows with joints 20 px apart, odd courses shifted by 10. Both distances
    // divide 40 evenly, so the pattern runs on unbroken between adjoining brick chips.
    auto bricks = [&](Rgba fill, Rgba line) {
      canvas.FillRect(x, y, 40, 40, fill);
      for (int r = 0; r < 4; ++r) {
        canvas.FillRect(x, y + r * 10, 40, 1, line);
        const int off = r % 2 ? 10 : 0;
        canvas.FillRect(x + off, y + r * 10, 1, 10, line);
        canvas.FillRect(x + off + 20, y + r * 10, 1, 10, line);
      }
    };
    switch (def) {
      case chip::kWall:
        bricks(base, dark);
        break;
      case chip::kFloor:
        bricks(base, dark);
        canvas.FillRect(x, y, 40, 6, light);
        break;
      case chip::kPlatform:
        canvas.FillRect(x, y, 40, 12, light);
        canvas.FillRect(x, y + 12, 40, 2, dark);
        break;
      case chip::kEnemyStop:
        canvas.FrameRect(x + 4, y + 4, 32, 32, Shade(light, 0.8), 2);
        break;
      case chip::kBreakable:
        bricks(Hue(hue + 0.08, 0.5, 0.5), dark);
        canvas.Line(x + 6, y + 6, x + 34, y + 34, kOutline, 2);
        canvas.Line(x + 34, y + 6, x + 20, y + 22, kOutline, 2);
        break;
      case chip::kDamage:
        canvas.FillRect(x, y + 30, 40, 10, dark);
        // Four spikes, each built from 20 slices that narrow from 10 px to 1 while climbing from y
        // + 30 to y + 2. Slices rise 1 or 2 rows at a time and are 2 rows high, so no gaps show.
        for (int k = 0; k < 4; ++k)
          for (int j = 0; j < 20; ++j)
            canvas.FillRect(x + k * 10 + j / 4, y + 30 - j * 3 / 2, 10 - j / 2, 2, {220, 220, 230, 255});
        break;
      case chip::kCrumble:
      case chip::kCrumbleShot:
      case chip::kCrumbleLoose:
        bricks(Hue(hue + 0.5, 0.25, 0.45), dark);
        for (int k = 0; k < 5; ++k) canvas.FillRect(x + 4 + k * 7, y + 8 + (k * 13) % 24, 4, 4, kOutline);
        break;
      case chip::kSeal:
      case chip::kSealAcross:
      case chip::kSealCross:
      case chip::kSealPlain: {
        // The hue comes from the chip number alone, 0.8 to 0.95, so seals look the same in every
        // set.
        const Rgba seal = Hue(0.8 + 0.05 * (def - chip::kSeal), 0.8, 0.55);
        canvas.FillRect(x, y, 40, 40, Shade(seal, 0.4));
        if (def != chip::kSealAcross) canvas.FillRect(x + 16, y, 8, 40, seal);
        if (def == chip::kSealAcross || def == chip::kSealCross) canvas.FillRect(x, y + 16, 40, 8, seal);
        if (def == chip::kSealPlain) canvas.FillCircle(x + 20, y + 20, 12, seal);
        break;
      }
      case chip::kFloorStop:
        canvas.FrameRect(x + 2, y + 2, 36, 36, {255, 200, 0, 255}, 3);
        break;
      case chip::kGlow:
        // Goes from the largest disc to the smallest, radius 20 down to 4, while alpha climbs from
        // 30 to 150. In the opposite order the wide discs would be painted over the bright centre.
        for (int k = 5; k >= 1; --k)
          canvas.FillCircle(x + 20, y + 20, 4.0 * k, Hue(hue + 0.1, 0.9, 0.7, static_cast<uint8_t>(60 * (6 - k) / 2)));
        break;
      case chip::kBackWall:
        bricks(Shade(base, 0.6), Shade(dark, 0.6));
        break;
      case chip::kBackPillar:
        canvas.FillRect(x + 10, y, 20, 40, Shade(base, 0.7));
        canvas.FillRect(x + 10, y, 4, 40, Shade(light, 0.7));
        break;
      case chip::kBackWalkway:
        // Shaded like every back chip, so drawn lighter than the floor to
        // read as one: a slab of stone blocks under a bright tread, as solid
        // to him as it looks, unlike the thin strip of a ledge.
        bricks(Hue(hue, 0.45, 0.62), Hue(hue, 0.5, 0.35));
        canvas.FillRect(x, y, 40, 3, Hue(hue, 0.55, 0.9));
        canvas.FillRect(x, y + 39, 40, 1, Hue(hue, 0.5, 0.25));
        break;
      // The empty case is needed: without it the default branch would paint a numbered tile here,
      // right above the walkway's tread.
      case chip::kBackWalkwayAbove:
        break;
      case chip::kBackWindow:
        canvas.FillRect(x, y, 40, 40, Shade(base, 0.6));
        canvas.FillRect(x + 8, y + 8, 24, 24, Hue(hue + 0.5, 0.5, 0.7));
        break;
      default: {
        // Spare chips: numbered tiles in the set's colours.
        canvas.FillRect(x, y, 40, 40, Hue(hue + 0.02 * (def % 10), 0.35, 0.3 + 0.03 * (def / 10)));
        canvas.FrameRect(x, y, 40, 40, dark);
        canvas.Text(labels, x + 4, y + 12, std::to_string(def), light);
      }
    }
  }
  return canvas;
}

Canvas DrawBackground(int number) {
  Canvas canvas(1024, 1024);
  const double hue = std::fmod(0.13 * number + 0.05, 1.0);
  // Concentric bands and spokes around the ring's centre, dark enough for
  // the chips and sprites to read on.
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x) {
      // 511.5 is the midpoint of pixels 0 to 1023, so the pattern is symmetrical about the
      // picture's centre.
      const double dx = x - 511.5, dy = y - 511.5;
      const double d = std::hypot(dx, dy);
      const int band = static_cast<int>(d / 48);
      // Shifts the angle from -pi..pi to 0..2 pi and cuts it into 24 sectors of 15 degrees. The
      // count must stay even, or the two sectors meeting at the seam would share a parity and
      // break the alternation below.
      const int spoke = static_cast<int>((std::atan2(dy, dx) + kPi) / (2 * kPi) * 24);
      // Lightness runs from 0.08 to 0.19. At distance 100 the band is 2, giving 0.16, or 0.19 in
      // an odd sector. Beyond 512 a flat 0.05 replaces it.
      const double l = 0.08 + 0.04 * (band % 3) + ((spoke + band) % 2 ? 0.03 : 0);
      canvas.Blend(x, y, Hue(hue, 0.5, d > 512 ? 0.05 : l));
    }
  return canvas;
}

Canvas DrawScenePicture(int width, int height, double hue) {
  Canvas canvas(width, height);
  // The extra row covers rounding: at height 100 strip 3 starts at 18 and strip 4 at 25, 7 rows
  // apart, though 100 / 16 is 6.
  for (int k = 0; k < 16; ++k)
    canvas.FillRect(0, height * k / 16, width, height / 16 + 1, Hue(hue, 0.4, 0.15 + 0.03 * k));
  canvas.FillCircle(width * 0.7, height * 0.3, std::min(width, height) * 0.12, Hue(hue + 0.1, 0.6, 0.75));
  // Five blocks whose tops alternate between 65% and 70% of the height. They are given the full
  // height, so they reach past the bottom edge.
  for (int k = 0; k < 5; ++k)
    canvas.FillRect(width * k / 5, static_cast<int>(height * (0.65 + 0.05 * (k % 2))), width / 5 + 1, height,
                    Hue(hue + 0.5, 0.3, 0.2));
  // Comes last so that neither the sky nor the blocks cover the border.
  canvas.FrameRect(0, 0, width, height, Hue(hue, 0.5, 0.6), 4);
  return canvas;
}

Canvas DrawEndingPicture(int ending) {
  constexpr std::array<double, 5> kHues = {0.1, 0.55, 0.08, 0.33, 0.78};
  // Numbers outside 1 to 5 take the nearest ending's look, which keeps the index within 0 to 4.
  const size_t n = static_cast<size_t>(std::clamp(ending, 1, 5) - 1);
  const double hue = kHues[n];
  const uint32_t text = ending::kEndingLooks[n].textColor;
  // Light text (the first ending's white) over a night, dark text over a day.
  const bool night = (text >> 16 & 0xFF) + (text >> 8 & 0xFF) + (text & 0xFF) > 3 * 128;
  const int w = static_cast<int>(ending::kPictureWidth), h = static_cast<int>(ending::kPictureHeight);
  Canvas canvas(w, h);
  for (int k = 0; k < 16; ++k) {
    const double l = night ? 0.05 + 0.007 * k : 0.9 - 0.009 * k;
    canvas.FillRect(0, h * k / 16, w, h / 16 + 1, Hue(hue, night ? 0.4 : 0.35, l));
  }
  // The sun, or a dim moon, and the ring of the world arching over the sky.
  const double discX = w * 0.7, discY = h * 0.3, discR = h * 0.12;
  // The centre lies below the picture at 1.6 h, so only the upper arc shows, peaking at about 0.35
  // h.
  canvas.Ring(w * 0.5, h * 1.6, h * 1.25, 10, Hue(hue + 0.3, 0.3, night ? 0.13 : 0.78));
  // The wider, fainter disc goes first and remains visible as a halo around the one drawn over it.
  canvas.FillCircle(discX, discY, discR * 1.25, Hue(hue + 0.1, 0.5, night ? 0.12 : 0.86));
  canvas.FillCircle(discX, discY, discR, Hue(hue + 0.1, night ? 0.25 : 0.7, night ? 0.19 : 0.95));
  // Two lines of hills, the nearer one lower and lighter (darker at night).
  for (int layer = 0; layer < 2; ++layer) {
    const Rgba hill = Hue(hue + 0.45 + 0.05 * layer, 0.3, night ? 0.12 - 0.04 * layer : 0.74 + 0.05 * layer);
    for (int x = 0; x < w; ++x) {
      const double top = h * (0.62 + 0.1 * layer) + h * 0.04 * std::sin(x * (0.006 + 0.004 * layer) + layer * 2.0) +
                         h * 0.02 * std::sin(x * 0.021 + ending);
      canvas.FillRect(x, static_cast<int>(top), 1, h, hill);
    }
  }
  canvas.FrameRect(0, 0, w, h, Hue(hue, 0.4, night ? 0.17 : 0.72), 4);
  return canvas;
}

}  // namespace makedata
