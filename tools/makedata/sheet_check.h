#pragma once
// Faults of the sheet kind, which the game's code cannot show: a start-up
// cell cut into another one or into a rectangle run-time code cuts from the
// same picture, or two such rectangles cut into each other (the picture
// there can serve only one of them), and a colour kind whose pictures are not
// drawn in the colour the game names for it, or a peaceful character drawn
// in the enemies' colour.
#include <span>
#include <string>
#include <vector>

#include "core/resources/sprite_table.h"
#include "tools/makedata/canvas.h"
#include "tools/makedata/sheet_layout.h"

namespace makedata {

// Cells of `cells` that overlap one another without being the same
// rectangle, cells that overlap a rectangle of `cuts` in their picture,
// except the entries listed in `livesInCuts` (pieces of a strip that run-time
// code re-cuts), and rectangles of `cuts` that overlap one another without
// being the same; one line each.
std::vector<std::string> SheetLayoutFaults(std::span<const SpriteTableEntry> cells, std::span<const SheetRect> cuts,
                                           std::span<const int> livesInCuts);
// The same on the game's own start-up table and run-time cuts.
std::vector<std::string> SheetLayoutFaults();

// The colour kinds the game names (0 red, 1 yellow, 2 green, 3 cyan, 4 blue,
// 5 magenta, 7 white) checked on their glows, shards, dots, sparks and rings
// in the common picture (texture slot 3), as the start-up table cuts them,
// and on the single pictures of a named kind (the tree's nodes and the final
// area's creatures, 515-518).
std::vector<std::string> ColourKindFaults(const Canvas& common);

// The peaceful characters' cells among `cells` (as the sheet inventory marks
// them) that the picture leaves empty or paints in the enemy family: their
// coloured texels average to a hue nearer the enemies' colour than the story
// characters'. A player must never take one of them for a foe.
std::vector<std::string> PeacefulCellFaults(const Canvas& picture, std::span<const SheetCell> cells);
// The same on the game's picture of texture slot `slot`.
std::vector<std::string> PeacefulCellFaults(int slot, const Canvas& picture);

}  // namespace makedata
