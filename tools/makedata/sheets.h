#pragma once
// The stand-in pictures: which cells each sheet must show, and how a cell is
// drawn. Until the sprite-definition table exists the cells are the
// rectangles other code is known to cut; a cell's figure is chosen by its
// family, so a later table can hand in per-definition cells unchanged.
#include <string>
#include <vector>

#include "tools/makedata/canvas.h"
#include "tools/makedata/glyph_font.h"

namespace makedata {

enum class Family { kPlayer, kWeapon, kEnemy, kGimmick, kParticle, kGauge, kPickup, kPortrait, kLogo, kScene };

struct SheetCell {
  int def;  // sprite definition number shown as the label (0: none)
  int x, y, w, h;
  Family family;
  int colourKind = -1;  // 0-7 for the colour families, -1 for the family colour
};

struct SheetSpec {
  std::string file;  // path under "data/pic/", ".spd" packed in a container
  int width, height;
  int grid;    // pitch of the faint background grid
  double hue;  // tint of the background grid
  std::vector<SheetCell> cells;
};

// Every start-up sheet and scene picture.
std::vector<SheetSpec> StartupSheets();

Rgba FamilyColour(Family family, int colourKind);
void DrawCell(Canvas& canvas, const SheetCell& cell, const GlyphFont& labels);
Canvas DrawSheet(const SheetSpec& spec, const GlyphFont& labels);

// The bitmap font: ASCII code c in cell (c mod 16, c / 16) of 8 x 16.
Canvas DrawFontPicture(const GlyphFont& font);

// Chip set n: 10 x 10 cells of 40 px; chip def d in cell (d mod 10, d / 10).
Canvas DrawChipSet(int chipSet, const GlyphFont& labels);
// Background of chip set n (or 11, 13): 1024 x 1024 around (512, 512).
Canvas DrawBackground(int number);
// Scene pictures (endings, gallery): a framed landscape with a caption.
Canvas DrawScenePicture(int width, int height, double hue, const std::string& caption, const GlyphFont& labels);

// The chips the room legend uses, by look.
namespace chip {
constexpr int kWall = 11, kFloor = 12, kPlatform = 13, kEnemyStop = 14, kBreakable = 21, kDamage = 22, kCrumble = 23,
              kCrumbleShot = 24, kCrumbleLoose = 25, kSeal = 31, kSealAcross = 32, kSealCross = 33, kSealPlain = 34,
              kFloorStop = 35, kGlow = 36, kBackWall = 41, kBackPillar = 42, kBackWindow = 43;
}

}  // namespace makedata
