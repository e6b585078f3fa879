#pragma once
// Text and untextured primitives. Everything draws at once, in call order,
// with the blend state that is current.
//
// The bitmap font is a 16 x 16 grid of character cells in
// "data/pic/font.png"; DrawBitmapText draws 8-bit text with it at
// CurrentPos. System-font text (Japanese and English messages) goes through
// the fonts the game creates (Graphics.fonts) and the text batch, which
// callers open and close around their text calls. Lines go through the line
// object (Graphics.lineDrawer): quads of the line width in screen pixels,
// with a feathered edge once antialiasing is on.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/current_pos.h"
#include "engine/matrix.h"

namespace nobra {

struct TextRect {
  int32_t left, top, right, bottom;
};

// Colour-strip vertex (format 0x42): x, y, z, ARGB.
struct ColorVertex {
  float x, y, z;
  uint32_t color;
};

// Format flags of the system-font calls.
constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_CALCRECT = 0x400;

constexpr int32_t kBitmapTextMax = 128;
// Glyphs one system-font call draws; the game's longest texts need a few
// hundred.
constexpr int32_t kFontTextMaxGlyphs = 1024;

inline constexpr char kBitmapFontPath[] = "data/pic/font.png";
// Loads kBitmapFontPath into the font slot and sets the metrics.
int32_t LoadBitmapFont(float advance, std::optional<Vec2> cell);
// Draws up to the first '\0'. Characters past the 128th are dropped; codes
// are unsigned, 128-255 taking the lower half of the grid.
int32_t DrawBitmapText(std::string_view text, uint32_t color, bool centred, float angle,
                       std::optional<Vec2> scale = std::nullopt);

// The system fonts. Fonts 0 and 1 for a language (0 Japanese, else
// English), any font already in those slots released first. Where no
// installed face has the language's characters, the face that has most of
// them draws what it can; E_FAIL when no face has any. Either is named on
// stderr with what to install, once for each language until
// CloseFontSystem.
int32_t CreateFonts(int32_t language);
// Finding and opening those faces takes a while (the font configuration,
// the files): start-up asks for them ahead, on a worker, while the window
// comes up. CreateFonts for the same language then waits for them and
// takes them, with the outcome it would have had.
void PrefetchFonts(int32_t language);
// One font slot: face by name, cell height in pixels.
int32_t CreateSystemFont(int32_t font, std::u16string_view face, int32_t height);
// Every font and the glyph atlas's texture (device reset and release).
void ReleaseSystemFonts();
// Those and the font system itself, whose next use reads the system's font
// configuration afresh (the program's end).
void CloseFontSystem();

// Bracket a run of system-font calls. Each call draws at once (the device
// merges consecutive text draws, and a glyph atlas that fills up mid-run
// cannot spoil quads already drawn), so the brackets send nothing; they
// stay so that callers read as the game's do.
void BeginTextBatch();
void EndTextBatch();
// At (CurrentPos.x, CurrentPos.y) truncated, top-left, not clipped. Nothing
// when the font slot is empty.
void DrawFontText(int32_t font, std::u16string_view text, uint32_t color);
// With DT_CALCRECT nothing is drawn (MeasureFontText gives the rectangle).
void DrawFontTextRect(int32_t font, std::u16string_view text, uint32_t color, TextRect rect, uint32_t format);
// The rectangle DT_CALCRECT gives: left and top kept, right = left + the
// widest line, bottom = top + lines x line height. The rectangle unchanged
// when the font slot is empty.
TextRect MeasureFontText(int32_t font, std::u16string_view text, TextRect rect);

// Logical 640 x 480 screen pixels, whatever the window's size.
void FillScreenRect(TextRect rect, uint32_t color);
void FillWorldRect(TextRect rect, uint32_t color);
void DrawColorStrip(const ColorVertex* vertices, uint32_t triangleCount);

struct LinePoint {
  float x, y, z;
};
// Through the 2D screen projection: points are logical screen pixels.
void DrawPolyline(const LinePoint* points, uint32_t count, uint32_t color);
// The line object's own call: the points go through `transform` to the
// screen, the width stays in screen pixels. Each segment is its own quad.
void DrawLineStrip(const LinePoint* points, uint32_t count, const Matrix& transform, uint32_t color);
void SetLineWidth(float width);

}  // namespace nobra
