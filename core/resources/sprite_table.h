#pragma once
// The start-up sprite-definition table as data. The game cuts its
// definitions from these rows (DefineSprites, and the chip cells of
// LoadBaseTextures), and the data tool draws the stand-in pictures from the
// same rows, so every cell the game cuts holds the picture meant for it.
//
// A row is either one entry or a run of equal cells (a grid family): entry
// index + k of a run is cell number c = firstCell + k, whose top-left corner
// is (x + c * pitchX, y + c * pitchY), or with columns > 0
// (x + (c % columns) * pitchX, y + (c / columns) * pitchY). Pivots are pixels
// right of and below the cell's top-left corner. No entry is mirrored.
//
// Animation of a run: with frameTime > 0 every entry but the last goes on to
// the entry after it, and the last goes on to nextDef; nextDef kChainEnd
// makes the last entry the end of a one-shot chain (frameTime 0).
#include <cstdint>
#include <optional>
#include <span>

constexpr int16_t kChainEnd = -1;

struct SpriteTableRow {
  int16_t index = 0;  // first entry
  int16_t count = 1;  // entries in the run
  int8_t slot = 0;    // texture slot
  int16_t x = 0, y = 0, w = 0, h = 0;
  int16_t pitchX = 0, pitchY = 0;
  int16_t columns = 0;
  int16_t firstCell = 0;
  int16_t pivotX = 0, pivotY = 0;
  int16_t frameTime = 0;
  int16_t nextDef = 0;
  float hitRadius = 0;
  float capsuleHalfLen = 0;
  uint8_t capsule = 0;

  constexpr SpriteTableRow Pivot(int px, int py) const {
    SpriteTableRow r = *this;
    r.pivotX = static_cast<int16_t>(px);
    r.pivotY = static_cast<int16_t>(py);
    return r;
  }
  constexpr SpriteTableRow Centred() const { return Pivot(w / 2, h / 2); }
  constexpr SpriteTableRow Pitch(int px, int py) const {
    SpriteTableRow r = *this;
    r.pitchX = static_cast<int16_t>(px);
    r.pitchY = static_cast<int16_t>(py);
    return r;
  }
  constexpr SpriteTableRow Anim(int frames, int next) const {
    SpriteTableRow r = *this;
    r.frameTime = static_cast<int16_t>(frames);
    r.nextDef = static_cast<int16_t>(next);
    return r;
  }
  constexpr SpriteTableRow Hit(float radius, float halfLen = 0, bool isCapsule = false) const {
    SpriteTableRow r = *this;
    r.hitRadius = radius;
    r.capsuleHalfLen = halfLen;
    r.capsule = isCapsule ? 1 : 0;
    return r;
  }
};

// One entry of a row, run expanded.
struct SpriteTableEntry {
  int16_t index;
  int8_t slot;
  int16_t x, y, w, h;
  int16_t pivotX, pivotY;
  int16_t frameTime;
  int16_t nextDef;
  float hitRadius;
  float capsuleHalfLen;
  uint8_t capsule;
};

// Entry k (0 <= k < row.count) of a row.
SpriteTableEntry SpriteTableRowEntry(const SpriteTableRow& row, int k);

// The tile-chip cells 1-99 of the chip picture (texture slot 4).
extern const SpriteTableRow kChipCellRow;

// The rows DefineSprites makes, in the order it makes them.
std::span<const SpriteTableRow> StartupSpriteTable();

// Pixel size of the picture behind each texture slot the table cuts from
// (slot 1 is the render target the screen copy is drawn into).
struct SheetSize {
  int8_t slot;
  int16_t width, height;
};
std::span<const SheetSize> SheetSizes();
std::optional<SheetSize> SheetSizeOf(int slot);

// Rectangles that run-time code cuts from the start-up pictures (the gauge
// strips the overlay re-cuts, the save-point and glass pictures, the clock's
// gears and numerals, boss pieces). No start-up cell overlaps them except the
// gauge entries that live there. Each holds only texels the game reads, with
// no room between the pieces it groups: the data tool paints every texel of
// each and reports one that reaches past the pictures it names.
struct SheetRect {
  int8_t slot;
  int16_t x, y, w, h;
  const char* what;
};
std::span<const SheetRect> RunTimeCuts();
