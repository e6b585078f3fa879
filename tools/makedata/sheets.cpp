#include "tools/makedata/sheets.h"

#include <cmath>
#include <string>

namespace makedata {

namespace {

constexpr double kPi = 3.141592653589793;
const Rgba kOutline{16, 16, 24, 255};

// Colours of the eight colour kinds (glows, dots, shards): told apart at a
// glance, since some enemies differ only by colour.
constexpr double kKindHues[8] = {0.0, 0.58, 0.33, 0.15, 0.83, 0.5, 0.08, 0.0};

void Add(std::vector<SheetCell>& cells, int def, int x, int y, int w, int h, Family f, int kind = -1) {
  cells.push_back({def, x, y, w, h, f, kind});
}

// A run of equal cells left to right from (x, y), wrapping at `right`.
void AddRun(std::vector<SheetCell>& cells, int firstDef, int count, int x, int y, int w, int h, Family f,
            int right = 1024, bool colourKinds = false) {
  int cx = x, cy = y;
  for (int i = 0; i < count; ++i) {
    if (cx + w > right) cx = x, cy += h;
    Add(cells, firstDef + i, cx, cy, w, h, f, colourKinds ? i % 8 : -1);
    cx += w;
  }
}

SheetSpec CommonSheet() {
  SheetSpec s{"common.spd", 1024, 1024, 64, 0.6, {}};
  auto& c = s.cells;
  AddRun(c, 302, 8, 0, 0, 64, 64, Family::kParticle, 1024, true);    // glows
  AddRun(c, 312, 8, 0, 64, 64, 64, Family::kParticle, 1024, true);   // sparks
  AddRun(c, 336, 8, 0, 128, 16, 32, Family::kParticle, 1024, true);  // capsule shards
  Add(c, 348, 128, 128, 8, 8, Family::kParticle);
  Add(c, 530, 160, 192, 8, 8, Family::kParticle);
  Add(c, 323, 192, 128, 32, 32, Family::kGimmick);
  Add(c, 326, 224, 128, 32, 32, Family::kGimmick);
  Add(c, 322, 256, 128, 64, 64, Family::kParticle);
  Add(c, 335, 320, 128, 32, 64, Family::kParticle);
  Add(c, 381, 353, 129, 62, 62, Family::kGimmick);
  Add(c, 382, 385, 193, 126, 62, Family::kGimmick);
  Add(c, 383, 512, 64, 64, 64, Family::kGimmick);
  Add(c, 390, 769, 65, 62, 62, Family::kGimmick);
  Add(c, 392, 897, 65, 62, 62, Family::kGimmick);
  AddRun(c, 370, 3, 512, 128, 64, 64, Family::kGimmick);  // clock gears at 512 + 128k step 64 cells
  AddRun(c, 350, 8, 0, 256, 64, 64, Family::kParticle);   // spark chain
  AddRun(c, 362, 8, 0, 320, 64, 64, Family::kParticle, 1024, true);
  AddRun(c, 271, 25, 512, 192, 40, 40, Family::kPickup, 1024);  // doors, pickups, icons
  Add(c, 344, 0, 384, 40, 80, Family::kGimmick);
  Add(c, 345, 40, 384, 40, 80, Family::kGimmick);
  Add(c, 358, 80, 384, 40, 40, Family::kGimmick);
  Add(c, 360, 120, 384, 40, 40, Family::kGimmick);
  Add(c, 361, 160, 384, 40, 40, Family::kParticle);
  Add(c, 411, 200, 384, 64, 64, Family::kGauge);
  Add(c, 412, 264, 384, 16, 16, Family::kGauge);
  Add(c, 413, 280, 384, 16, 16, Family::kGauge);
  Add(c, 414, 296, 384, 16, 16, Family::kGauge);
  Add(c, 530, 448, 384, 40, 120, Family::kGimmick);
  AddRun(c, 417, 16, 0, 464, 80, 20, Family::kGauge, 400);
  AddRun(c, 515, 12, 512, 448, 40, 40, Family::kGimmick, 992);
  Add(c, 401, 0, 544, 640, 32, Family::kGauge);
  Add(c, 402, 640, 512, 256, 4, Family::kGauge);
  Add(c, 403, 640, 516, 256, 12, Family::kGauge);
  Add(c, 404, 640, 528, 256, 12, Family::kGauge);
  AddRun(c, 405, 6, 0, 576, 100, 16, Family::kGauge);
  Add(c, 391, 513, 597, 126, 126, Family::kGimmick);
  Add(c, 381, 640, 596, 128, 128, Family::kGimmick);
  Add(c, 383, 768, 592, 128, 128, Family::kGimmick);
  Add(c, 359, 0, 768, 128, 128, Family::kParticle);
  AddRun(c, 327, 8, 0, 896, 128, 128, Family::kParticle, 1024, true);  // bright dots
  Add(c, 380, 128, 736, 160, 160, Family::kGimmick);
  Add(c, 381, 288, 736, 80, 80, Family::kGimmick);
  Add(c, 382, 288, 816, 80, 80, Family::kGimmick);
  Add(c, 383, 368, 736, 80, 80, Family::kGimmick);
  Add(c, 384, 368, 816, 80, 80, Family::kGimmick);
  Add(c, 388, 448, 768, 64, 64, Family::kGimmick);
  Add(c, 389, 448, 832, 64, 64, Family::kGimmick);
  Add(c, 379, 513, 769, 126, 126, Family::kGimmick);
  for (int k = 0; k < 12; ++k) Add(c, 375 + k, 640 + 64 * (k % 6), 768 + 64 * (k / 6), 64, 64, Family::kGauge);
  return s;
}

SheetSpec EnemySheet() {
  SheetSpec s{"enemy.png", 1024, 1024, 40, 0.0, {}};
  auto& c = s.cells;
  AddRun(c, 201, 7, 0, 0, 80, 80, Family::kEnemy);
  AddRun(c, 210, 12, 580, 0, 40, 80, Family::kEnemy, 1024);
  Add(c, 232, 700, 120, 40, 80, Family::kEnemy);
  Add(c, 0, 80, 120, 40, 40, Family::kEnemy);
  Add(c, 0, 80, 160, 80, 80, Family::kEnemy);
  Add(c, 0, 0, 160, 80, 80, Family::kEnemy);
  AddRun(c, 0, 4, 160, 240, 80, 80, Family::kEnemy);
  AddRun(c, 0, 4, 160, 320, 80, 80, Family::kEnemy);
  Add(c, 0, 160, 400, 80, 80, Family::kEnemy);
  Add(c, 0, 240, 400, 80, 80, Family::kEnemy);
  Add(c, 0, 500, 180, 80, 80, Family::kEnemy);
  Add(c, 0, 860, 240, 80, 80, Family::kEnemy);
  AddRun(c, 0, 4, 580, 80, 40, 40, Family::kEnemy);
  AddRun(c, 0, 4, 680, 640, 40, 40, Family::kEnemy);
  AddRun(c, 0, 6, 402, 680, 20, 40, Family::kGimmick);
  Add(c, 0, 600, 560, 80, 120, Family::kEnemy);
  Add(c, 0, 680, 560, 40, 80, Family::kEnemy);
  Add(c, 0, 720, 560, 40, 80, Family::kEnemy);
  Add(c, 0, 760, 560, 60, 80, Family::kEnemy);
  AddRun(c, 0, 4, 160, 480, 80, 80, Family::kEnemy);
  Add(c, 0, 0, 480, 80, 120, Family::kGimmick);
  Add(c, 0, 120, 480, 40, 40, Family::kGimmick);
  Add(c, 0, 80, 520, 80, 40, Family::kGimmick);
  Add(c, 0, 500, 80, 80, 100, Family::kEnemy);
  Add(c, 0, 0, 380, 80, 100, Family::kEnemy);
  Add(c, 371, 720, 240, 100, 80, Family::kGimmick);
  Add(c, 372, 820, 240, 40, 80, Family::kGimmick);
  Add(c, 378, 480, 320, 40, 40, Family::kGimmick);
  Add(c, 379, 520, 320, 40, 40, Family::kGimmick);
  Add(c, 0, 340, 180, 40, 40, Family::kGimmick);
  Add(c, 370, 740, 680, 80, 40, Family::kGimmick);
  Add(c, 390, 840, 100, 40, 140, Family::kGimmick);
  Add(c, 391, 80, 320, 80, 160, Family::kEnemy);
  Add(c, 370, 620, 320, 80, 80, Family::kEnemy);
  Add(c, 374, 660, 400, 100, 140, Family::kEnemy);
  Add(c, 375, 960, 128, 64, 256, Family::kGimmick);
  Add(c, 376, 760, 400, 100, 140, Family::kEnemy);
  Add(c, 377, 560, 320, 60, 60, Family::kGimmick);
  Add(c, 381, 620, 280, 100, 40, Family::kGimmick);
  Add(c, 386, 896, 0, 128, 128, Family::kEnemy);
  Add(c, 370, 540, 400, 120, 80, Family::kEnemy);
  AddRun(c, 371, 4, 480, 360, 20, 40, Family::kGimmick);
  Add(c, 370, 400, 400, 40, 80, Family::kEnemy);
  Add(c, 370, 440, 400, 40, 50, Family::kEnemy);
  Add(c, 372, 480, 400, 20, 50, Family::kEnemy);
  Add(c, 371, 500, 400, 40, 50, Family::kEnemy);
  Add(c, 370, 400, 560, 100, 100, Family::kEnemy);
  Add(c, 371, 500, 560, 100, 100, Family::kEnemy);
  Add(c, 372, 320, 640, 80, 80, Family::kEnemy);
  Add(c, 373, 560, 480, 80, 80, Family::kEnemy);
  Add(c, 374, 480, 480, 80, 80, Family::kEnemy);
  AddRun(c, 370, 8, 0, 800, 100, 100, Family::kEnemy);
  Add(c, 380, 200, 180, 60, 40, Family::kGimmick);
  Add(c, 382, 40, 120, 40, 40, Family::kGimmick);
  AddRun(c, 384, 15, 20, 920, 20, 40, Family::kParticle, 340);
  Add(c, 399, 20, 1000, 20, 20, Family::kParticle);
  Add(c, 370, 420, 920, 40, 80, Family::kEnemy);
  AddRun(c, 371, 13, 460, 920, 40, 80, Family::kEnemy, 1000);
  Add(c, 0, 960, 400, 40, 160, Family::kGimmick);
  Add(c, 0, 900, 400, 40, 160, Family::kGimmick);
  return s;
}

SheetSpec CharSheet() {
  SheetSpec s{"char.png", 1024, 1024, 40, 0.55, {}};
  auto& c = s.cells;
  AddRun(c, 101, 25, 0, 0, 40, 80, Family::kPlayer);   // stand, walk, rise, fall, landing...
  AddRun(c, 126, 14, 0, 80, 40, 80, Family::kPlayer);  // attack poses
  AddRun(c, 161, 6, 560, 80, 80, 80, Family::kPlayer);
  AddRun(c, 171, 14, 0, 240, 40, 80, Family::kPlayer);
  Add(c, 183, 560, 240, 40, 40, Family::kGauge);
  Add(c, 184, 600, 240, 126, 46, Family::kGauge);
  AddRun(c, 185, 4, 0, 320, 40, 80, Family::kPlayer);
  AddRun(c, 381, 4, 40, 770, 40, 100, Family::kPlayer);
  Add(c, 391, 30, 670, 60, 100, Family::kPlayer);
  Add(c, 392, 110, 670, 60, 100, Family::kPlayer);
  return s;
}

SheetSpec SlashSheet() {
  SheetSpec s{"mshot2.png", 1024, 1024, 32, 0.12, {}};
  AddRun(s.cells, 140, 21, 0, 0, 160, 160, Family::kWeapon, 960);
  AddRun(s.cells, 167, 4, 0, 640, 192, 128, Family::kWeapon);
  return s;
}

SheetSpec TitleSheet() {
  SheetSpec s{"title.png", 1024, 1024, 64, 0.7, {}};
  auto& c = s.cells;
  Add(c, 451, 1, 1, 640, 480, Family::kScene);
  Add(c, 503, 256, 512, 256, 256, Family::kLogo);
  Add(c, 452, 512, 512, 256, 256, Family::kLogo);
  AddRun(c, 453, 4, 0, 768, 256, 256, Family::kLogo);
  Add(c, 457, 768, 0, 256, 256, Family::kLogo);
  Add(c, 460, 768, 256, 256, 256, Family::kLogo);
  Add(c, 461, 768, 512, 256, 256, Family::kLogo);
  Add(c, 458, 0, 704, 64, 64, Family::kGauge);
  Add(c, 459, 64, 704, 64, 64, Family::kGauge);
  Add(c, 462, 0, 512, 128, 128, Family::kGauge);
  Add(c, 463, 128, 512, 128, 128, Family::kGauge);
  Add(c, 464, 128, 640, 128, 128, Family::kGauge);
  return s;
}

SheetSpec FaceSheet() {
  SheetSpec s{"face.png", 512, 1024, 128, 0.95, {}};
  for (int b = 0; b < 16; ++b) Add(s.cells, b, b / 8 * 128, b % 8 * 128, 112, 128, Family::kPortrait);
  return s;
}

void DrawFigure(Canvas& cv, const SheetCell& cell, Rgba colour) {
  const double cx = cell.x + cell.w / 2.0, cy = cell.y + cell.h / 2.0;
  const double r = std::min(cell.w, cell.h) / 2.0;
  const Rgba light = Shade(colour, 1.5), dark = Shade(colour, 0.5);
  switch (cell.family) {
    case Family::kPlayer: {  // a standing figure: head, body, legs
      cv.FillCircle(cx, cell.y + cell.h * 0.2, r * 0.35, light);
      cv.FillRect(static_cast<int>(cx - r * 0.3), static_cast<int>(cell.y + cell.h * 0.32), static_cast<int>(r * 0.6),
                  static_cast<int>(cell.h * 0.35), colour);
      cv.Line(cx - r * 0.15, cell.y + cell.h * 0.67, cx - r * 0.35, cell.y + cell.h * 0.95, dark, 3);
      cv.Line(cx + r * 0.15, cell.y + cell.h * 0.67, cx + r * 0.35, cell.y + cell.h * 0.95, dark, 3);
      break;
    }
    case Family::kEnemy:  // an eye
      cv.FillCircle(cx, cy, r * 0.8, colour);
      cv.FillCircle(cx, cy, r * 0.45, {240, 240, 240, 255});
      cv.FillCircle(cx + r * 0.1, cy, r * 0.22, kOutline);
      cv.Ring(cx, cy, r * 0.8, 2, kOutline);
      break;
    case Family::kWeapon:  // a slash arc
      for (int k = 0; k < 3; ++k) cv.Ring(cx, cy, r * (0.5 + 0.15 * k), 4 - k, k ? light : colour);
      cv.FillRect(cell.x, static_cast<int>(cy), cell.w, cell.h / 2, {0, 0, 0, 0});
      break;
    case Family::kParticle:  // a soft glow
      for (int k = 6; k >= 1; --k)
        cv.FillCircle(cx, cy, r * k / 6.0, {colour.r, colour.g, colour.b, static_cast<uint8_t>(255 / (k + 1))});
      break;
    case Family::kGauge:
      cv.FillRect(cell.x + 1, cell.y + 1, cell.w - 2, cell.h - 2, colour);
      cv.FillRect(cell.x + 1, cell.y + 1, cell.w - 2, std::max(1, (cell.h - 2) / 3), light);
      break;
    case Family::kPickup:
      cv.FillCircle(cx, cy, r * 0.8, colour);
      cv.Ring(cx, cy, r * 0.8, 2, light);
      break;
    case Family::kPortrait:
      cv.FillRect(cell.x, cell.y, cell.w, cell.h, dark);
      cv.FillCircle(cx, cy - r * 0.15, r * 0.5, light);
      cv.FillRect(static_cast<int>(cx - r * 0.6), static_cast<int>(cy + r * 0.4), static_cast<int>(r * 1.2),
                  static_cast<int>(r * 0.6), colour);
      break;
    case Family::kLogo:
    case Family::kScene:
      for (int k = 0; k < 8; ++k)
        cv.FillRect(cell.x, cell.y + cell.h * k / 8, cell.w, cell.h / 8 + 1, Shade(colour, 0.4 + 0.1 * k));
      cv.Ring(cx, cy, r * 0.6, r * 0.08, light);
      break;
    case Family::kGimmick:
      cv.FillRect(cell.x + 2, cell.y + 2, cell.w - 4, cell.h - 4, colour);
      cv.Line(cell.x + 2, cell.y + 2, cell.x + cell.w - 3, cell.y + cell.h - 3, dark, 2);
      cv.Line(cell.x + cell.w - 3, cell.y + 2, cell.x + 2, cell.y + cell.h - 3, dark, 2);
      break;
  }
}

}  // namespace

std::vector<SheetSpec> StartupSheets() {
  return {CommonSheet(), EnemySheet(), CharSheet(), SlashSheet(), TitleSheet(), FaceSheet()};
}

Rgba FamilyColour(Family family, int colourKind) {
  if (colourKind >= 0) return colourKind == 7 ? Rgba{235, 235, 235, 255} : Hue(kKindHues[colourKind % 8], 0.9, 0.55);
  switch (family) {
    case Family::kPlayer:
      return Hue(0.6, 0.7, 0.55);
    case Family::kWeapon:
      return Hue(0.52, 0.9, 0.7);
    case Family::kEnemy:
      return Hue(0.98, 0.75, 0.5);
    case Family::kGimmick:
      return Hue(0.1, 0.6, 0.5);
    case Family::kParticle:
      return Hue(0.15, 0.9, 0.65);
    case Family::kGauge:
      return Hue(0.35, 0.7, 0.5);
    case Family::kPickup:
      return Hue(0.8, 0.7, 0.6);
    case Family::kPortrait:
      return Hue(0.08, 0.5, 0.6);
    case Family::kLogo:
      return Hue(0.65, 0.5, 0.45);
    case Family::kScene:
      return Hue(0.55, 0.4, 0.45);
  }
  return {200, 200, 200, 255};
}

void DrawCell(Canvas& canvas, const SheetCell& cell, const GlyphFont& labels) {
  const Rgba colour = FamilyColour(cell.family, cell.colourKind);
  DrawFigure(canvas, cell, colour);
  if (cell.w >= 6 && cell.h >= 6) canvas.FrameRect(cell.x, cell.y, cell.w, cell.h, kOutline);
  if (cell.def > 0 && cell.w >= 24 && cell.h >= 14) {
    const std::string label = std::to_string(cell.def);
    canvas.FillRect(cell.x + 1, cell.y + 1, static_cast<int>(label.size()) * 6 + 2, 11, {0, 0, 0, 160});
    canvas.Text(labels, cell.x + 2, cell.y, label, {255, 255, 255, 255});
  }
}

Canvas DrawSheet(const SheetSpec& spec, const GlyphFont& labels) {
  Canvas canvas(spec.width, spec.height);
  // A faint checker so that any rectangle cut anywhere shows something.
  for (int y = 0; y < spec.height; y += spec.grid)
    for (int x = 0; x < spec.width; x += spec.grid) {
      const bool odd = ((x + y) / spec.grid) % 2 != 0;
      canvas.FillRect(x, y, spec.grid, spec.grid, Hue(spec.hue, 0.3, odd ? 0.35 : 0.45, 96));
      canvas.FrameRect(x, y, spec.grid, spec.grid, Hue(spec.hue, 0.3, 0.25, 128));
    }
  for (const SheetCell& cell : spec.cells) DrawCell(canvas, cell, labels);
  return canvas;
}

Canvas DrawFontPicture(const GlyphFont& font) {
  Canvas canvas(128, 256);
  for (int code = 32; code < 128; ++code) {
    const Glyph* g = font.Find(code);
    if (!g) continue;
    const int cellX = code % 16 * 8, cellY = code / 16 * 16;
    const int penX = cellX + (8 - g->advance) / 2;
    const int baseY = cellY + 12;
    for (int j = 0; j < g->height; ++j)
      for (int i = 0; i < g->width; ++i) {
        const int x = penX + g->left + i, y = baseY - g->top + j;
        // Glyphs stay inside their own cell, so neighbours never bleed.
        if (x < cellX || x >= cellX + 8 || y < cellY || y >= cellY + 16) continue;
        const uint8_t cover = g->coverage[static_cast<size_t>(j * g->width + i)];
        if (cover) canvas.Blend(x, y, {255, 255, 255, cover});
      }
  }
  return canvas;
}

Canvas DrawChipSet(int chipSet, const GlyphFont& labels) {
  Canvas canvas(400, 400);
  const double hue = std::fmod(0.13 * chipSet + 0.05, 1.0);
  const Rgba base = Hue(hue, 0.45, 0.45), light = Hue(hue, 0.5, 0.65), dark = Hue(hue, 0.5, 0.25);
  for (int def = 1; def < 100; ++def) {
    const int x = def % 10 * 40, y = def / 10 * 40;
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
      const double dx = x - 511.5, dy = y - 511.5;
      const double d = std::hypot(dx, dy);
      const int band = static_cast<int>(d / 48);
      const int spoke = static_cast<int>((std::atan2(dy, dx) + kPi) / (2 * kPi) * 24);
      const double l = 0.08 + 0.04 * (band % 3) + ((spoke + band) % 2 ? 0.03 : 0);
      canvas.Blend(x, y, Hue(hue, 0.5, d > 512 ? 0.05 : l));
    }
  return canvas;
}

Canvas DrawScenePicture(int width, int height, double hue, const std::string& caption, const GlyphFont& labels) {
  Canvas canvas(width, height);
  for (int k = 0; k < 16; ++k)
    canvas.FillRect(0, height * k / 16, width, height / 16 + 1, Hue(hue, 0.4, 0.15 + 0.03 * k));
  canvas.FillCircle(width * 0.7, height * 0.3, std::min(width, height) * 0.12, Hue(hue + 0.1, 0.6, 0.75));
  for (int k = 0; k < 5; ++k)
    canvas.FillRect(width * k / 5, static_cast<int>(height * (0.65 + 0.05 * (k % 2))), width / 5 + 1, height,
                    Hue(hue + 0.5, 0.3, 0.2));
  canvas.FrameRect(0, 0, width, height, Hue(hue, 0.5, 0.6), 4);
  canvas.Text(labels, 16, 12, caption, {255, 255, 255, 255});
  return canvas;
}

}  // namespace makedata
