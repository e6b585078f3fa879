/*
 * Loads the font texture and sets the glyph cell, as a fraction of the texture, and the spacing
 * that DrawBitmapText uses. A failed load leaves those as they were.
 */
#include "engine/graphics.h"
#include "engine/text.h"

namespace nobra {

int32_t LoadBitmapFont(float advance, std::optional<Vec2> cell) {
  int32_t result = LoadTextureFile(Graphics.fontSlot, kBitmapFontPath, 0, 1);
  if (result < 0) return result;
  const float width = static_cast<float>(Graphics.fontSlot.width);
  const float height = static_cast<float>(Graphics.fontSlot.height);
  if (cell && width > 0 && height > 0) {
    Graphics.fontCell[0] = cell->x / width;
    Graphics.fontCell[1] = cell->y / height;
  } else {
    Graphics.fontCell[0] = 1.0f / 16;
    Graphics.fontCell[1] = 1.0f / 16;
  }
  // Advance 0 means 8 by 16 spacing even when a cell is given.
  if (advance == 0) {
    Graphics.fontAdvance = 8;
    Graphics.fontHeight = 16;
  } else {
    Graphics.fontAdvance = advance;
    Graphics.fontHeight = cell ? cell->y : 16;
  }
  return 0;
}

}  // namespace nobra
