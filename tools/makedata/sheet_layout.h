#pragma once
// What the stand-in sprite sheets show, cell by cell. The cells come from
// the game's own start-up sprite table (every definition it cuts) and from
// the rectangles run-time code cuts from the same pictures, so a sheet always
// holds a picture wherever the game looks. Each cell says who cuts it, and
// its picture is chosen by what it is for them.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/resources/sprite_table.h"
#include "tools/makedata/canvas.h"
#include "tools/makedata/figures.h"

namespace makedata {

struct SheetCell {
  int def;  // sprite definition shown (0: a run-time piece)
  int x, y, w, h;
  FigureStyle style;
  std::string users;      // who cuts it: classes and their definitions
  bool peaceful = false;  // a peaceful character's: in the story characters' colour
  int footroom = 0;       // rows left clear under the figure, where its user's floor lies below the cell's foot
};

struct SheetSpec {
  std::string path;  // under the data folder, e.g. "data/pic/common.spd"
  int slot;
  int width, height;
  std::vector<SheetCell> cells;  // in drawing order
};

// The figure for start-up definition `index`; nothing for the invisible
// hit shapes and the definitions cut from the screen copy.
std::optional<FigureStyle> StyleOfDefinition(int index);

// Every start-up picture but the chip picture (drawn per chip set).
std::vector<SheetSpec> StartupSheets();

// Cells the game cuts that the tool has no picture named for: a start-up
// definition or a run-time rectangle left out of the tables, or a run-time
// rectangle that reaches past the named pictures in it (those side by side
// may name one rectangle together, but every texel of it must lie in one of
// them); one line each.
std::vector<std::string> UnnamedCellFaults();
// The same for a sprite table and run-time rectangles other than the game's,
// named by the tool's own tables.
std::vector<std::string> UnnamedCellFaults(std::span<const SpriteTableRow> table, std::span<const SheetRect> cuts);

Canvas DrawSheet(const SheetSpec& spec, const FigureFonts& fonts);

}  // namespace makedata
