#pragma once
// A square 8-bit alpha picture that glyph bitmaps are packed into, row by
// row. Each glyph gets a one-pixel transparent border so filtering never
// picks up a neighbour. Nothing is ever freed singly: when a glyph no longer
// fits the owner empties the whole atlas.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/font.h"

namespace platform::font {

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size);

  // Copies a width x height bitmap (rows `pitch` bytes apart) into free room
  // and gives its top-left corner; false when it does not fit.
  bool place(int width, int height, const uint8_t* pixels, int pitch, int* x, int* y);
  // Forgets every placement; the pixels stay until overwritten.
  void reset();

  int size() const { return size_; }
  std::span<const uint8_t> pixels() const { return pixels_; }
  uint32_t version() const { return version_; }
  DirtyRect takeDirtyRect();

 private:
  void markDirty(int x, int y, int width, int height);

  int size_;
  std::vector<uint8_t> pixels_;
  int penX_ = 0, rowY_ = 0, rowHeight_ = 0;
  uint32_t version_ = 0;
  int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
};

}  // namespace platform::font
