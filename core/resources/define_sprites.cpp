/*
 * Fills the definition table from the start-up sprite table, row by row. A row of several entries
 * shares one cell size, while a single entry brings its own width and height.
 */
#include "core/resources/define_sprites.h"

#include "core/resources/sprite_table.h"
#include "engine/sprite_def.h"

namespace {

void DefineEntry(const SpriteTableEntry& e, bool cellSized) {
  float x = e.x, y = e.y, w = e.w, h = e.h;
  if (w == 0 || h == 0) {
    // A zero size means "the cell size" to DefineSprite, so empty quads are
    // laid out corner by corner.
    nobra::SetSpriteDefQuad(nobra::SpriteDefTable[e.index], e.slot, {x, y}, {x + w, y}, {x, y + h}, {x + w, y + h});
  } else {
    // DefineSprite is not passed the picture position; it takes it from CurrentPos, so this comes
    // first.
    nobra::CurrentPos = {x, y, 0};
    if (cellSized)
      nobra::DefineSprite(e.index, e.slot, 0, 0, 0);
    else
      nobra::DefineSprite(e.index, e.slot, w, h, 0);
  }
  nobra::SetSpriteDefPivot(e.pivotX, e.pivotY, e.index);
  nobra::SpriteDef& def = nobra::SpriteDefTable[e.index];
  def.frameTime = e.frameTime;
  def.nextDef = e.nextDef;
  def.hitRadius = e.hitRadius;
  def.capsuleHalfLen = e.capsuleHalfLen;
  def.capsule = e.capsule;
}

}  // namespace

void DefineSprites() {
  for (const SpriteTableRow& row : StartupSpriteTable()) {
    bool run = row.count > 1;
    // Set before the row's entries, whose zero sizes make DefineSprite fall back on it.
    if (run) nobra::DefaultCellSize = {static_cast<float>(row.w), static_cast<float>(row.h)};
    for (int k = 0; k < row.count; ++k) DefineEntry(SpriteTableRowEntry(row, k), run);
  }
}
