#pragma once
// Text and untextured primitives. Everything draws at once, in call order,
// with the blend state that is current.
//
// The bitmap font is a 16 x 16 grid of character cells in
// "data/pic/font.png"; DrawBitmapText draws 8-bit text with it at
// CurrentPos. System-font text (Japanese and English messages) goes through
// the fonts the game creates and the text batch, which callers open and
// close around their text calls.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/current_pos.h"

namespace nobra {

struct TextRect {
  int32_t left, top, right, bottom;
};

// Colour-strip vertex (format 0x42): x, y, z, ARGB.
struct ColorVertex {
  float x, y, z;
  uint32_t color;
};

// Loads "data/pic/font.png" into the font slot and sets the metrics.
int32_t LoadBitmapFont(float advance, std::optional<Vec2> cell);
// At most 128 characters of codes 0-127 are drawn.
int32_t DrawBitmapText(std::string_view text, uint32_t color, bool centred, float angle,
                       std::optional<Vec2> scale = std::nullopt);

void DrawFontText(int32_t font, std::u16string_view text, uint32_t color);
void DrawFontTextRect(int32_t font, std::u16string_view text, uint32_t color, TextRect rect, uint32_t format);

void FillScreenRect(TextRect rect, uint32_t color);
void FillWorldRect(TextRect rect, uint32_t color);
void DrawColorStrip(const ColorVertex* vertices, uint32_t triangleCount);
struct LinePoint {
  float x, y, z;
};
void DrawPolyline(const LinePoint* points, uint32_t count, uint32_t color);
void SetLineWidth(float width);

}  // namespace nobra
