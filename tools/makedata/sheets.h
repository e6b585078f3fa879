#pragma once
// The stand-in pictures other than the sprite sheets (sheet_layout.h): the
// bitmap font, the chip sets, the backgrounds and the scene pictures.
#include <string>

#include "tools/makedata/canvas.h"
#include "tools/makedata/glyph_font.h"

namespace makedata {

// The bitmap font: ASCII code c in cell (c mod 16, c / 16) of 8 x 16.
Canvas DrawFontPicture(const GlyphFont& font);

// Chip set n: 10 x 10 cells of 40 px; chip def d in cell (d mod 10, d / 10).
Canvas DrawChipSet(int chipSet, const GlyphFont& labels);
// Background of chip set n (or 11, 13): 1024 x 1024 around (512, 512).
Canvas DrawBackground(int number);
// Scene pictures (gallery, the final ending): a framed landscape.
Canvas DrawScenePicture(int width, int height, double hue);
// The 1024 x 768 picture of ending 1-5 of the roll: a landscape kept light
// where the ending writes dark text over it and dark where it writes light
// text, all over, since its zoom brings every part under some text.
Canvas DrawEndingPicture(int ending);

// The chips the room legend uses, by look.
namespace chip {
constexpr int kWall = 11, kFloor = 12, kPlatform = 13, kEnemyStop = 14, kBreakable = 21, kDamage = 22, kCrumble = 23,
              kCrumbleShot = 24, kCrumbleLoose = 25, kSeal = 31, kSealAcross = 32, kSealCross = 33, kSealPlain = 34,
              kFloorStop = 35, kGlow = 36, kBackWall = 41, kBackPillar = 42, kBackWindow = 43;
// A walkway drawn in the back layer, where the front layer must keep clear
// of a boss: a slab from the cell's top, as solid to him as a floor. The
// filtered texture takes a little of each neighbour cell into a cell's
// edges: its cell lies among spare cells, which no room draws, under one left
// clear (kBackWalkwayAbove), so nothing comes in over its tread and its
// picture into no chip in use.
constexpr int kBackWalkway = 66, kBackWalkwayAbove = 56;
}  // namespace chip

}  // namespace makedata
