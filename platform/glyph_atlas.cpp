/*
 * Packs glyph bitmaps left to right in rows, each row as tall as its tallest cell. place() copies
 * a bitmap in and advances the pen; markDirty() then grows one bounding box of changed pixels and
 * bumps the version. takeDirtyRect() hands that box over and empties it.
 */
#include "platform/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace platform::font {

namespace {
constexpr int kBorder = 1;
}

GlyphAtlas::GlyphAtlas(int size) : size_(std::max(size, 16)), pixels_(static_cast<size_t>(size_) * size_) {}

bool GlyphAtlas::place(int width, int height, const uint8_t* pixels, int pitch, int* x, int* y) {
  if (width < 0 || height < 0) return false;
  const int cellW = width + 2 * kBorder;
  const int cellH = height + 2 * kBorder;
  if (cellW > size_ || cellH > size_) return false;
  // With size 16, 6x6 glyphs make 8x8 cells: two fill a row, and the third starts at rowY_ 8.
  if (penX_ + cellW > size_) {
    rowY_ += rowHeight_;
    penX_ = 0;
    rowHeight_ = 0;
  }
  // The move to a new row stays even on failure, so a shorter glyph may still fit later.
  if (rowY_ + cellH > size_) return false;

  // The whole cell is written, border included, so stale pixels of an
  // earlier generation never show around the glyph.
  for (int row = 0; row < cellH; ++row) {
    uint8_t* dst = &pixels_[static_cast<size_t>(rowY_ + row) * size_ + penX_];
    std::memset(dst, 0, cellW);
    const int srcRow = row - kBorder;
    // With height 3 and pitch -4, srcRow 0 reads from offset 8. An empty bitmap never has its
    // pixels read.
    if (srcRow >= 0 && srcRow < height && width > 0) {
      // FreeType gives negative pitches for bottom-up bitmaps.
      const uint8_t* src = pitch >= 0 ? pixels + static_cast<ptrdiff_t>(srcRow) * pitch
                                      : pixels + static_cast<ptrdiff_t>(height - 1 - srcRow) * -pitch;
      std::memcpy(dst + kBorder, src, width);
    }
  }
  *x = penX_ + kBorder;
  *y = rowY_ + kBorder;
  markDirty(penX_, rowY_, cellW, cellH);
  penX_ += cellW;
  rowHeight_ = std::max(rowHeight_, cellH);
  return true;
}

void GlyphAtlas::reset() {
  penX_ = rowY_ = rowHeight_ = 0;
  // The dirty box is left alone, since no pixel changes here.
  ++version_;
}

void GlyphAtlas::markDirty(int x, int y, int width, int height) {
  // A box without area counts as empty and is replaced, otherwise its zero corner would stretch
  // every union to the origin.
  if (dirtyX1_ <= dirtyX0_ || dirtyY1_ <= dirtyY0_) {
    dirtyX0_ = x, dirtyY0_ = y, dirtyX1_ = x + width, dirtyY1_ = y + height;
  } else {
    dirtyX0_ = std::min(dirtyX0_, x);
    dirtyY0_ = std::min(dirtyY0_, y);
    dirtyX1_ = std::max(dirtyX1_, x + width);
    dirtyY1_ = std::max(dirtyY1_, y + height);
  }
  ++version_;
}

DirtyRect GlyphAtlas::takeDirtyRect() {
  DirtyRect r{dirtyX0_, dirtyY0_, dirtyX1_ - dirtyX0_, dirtyY1_ - dirtyY0_};
  dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
  return r;
}

}  // namespace platform::font
