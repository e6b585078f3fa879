// Room 317: a lattice of fire walls below room 300. Columns of walls stand
// at every sixth column; rows of walls run every sixth row with one gap in
// the middle of each cell's floor, and a hidden marker in every gap. The
// LIFE extension waits in the top right cell.
#include <array>

#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kUp = 1;
constexpr double kUpright = 0, kLying = 1;
constexpr int32_t kLife = 6;

constexpr int kPitch = 6;
constexpr int kFirstWallColumn = 5;
constexpr int kFirstGapColumn = 2;
constexpr int kFirstWallRow = 7;
constexpr int kCells = 7;  // columns of walls, and gaps in a row
constexpr int kWallRows = 5;
constexpr int kColumnTop = 3, kColumnBottom = 36;
constexpr int kRowWidth = 42;  // x 0-41
constexpr int kColumnLength = kColumnBottom - kColumnTop + 1;
constexpr int kWallsPerRow = kRowWidth - kCells;

// Column by column, each from the top down.
constexpr auto kColumns = [] {
  std::array<Tile, kCells * kColumnLength> t{};
  size_t k = 0;
  for (int c = 0; c < kCells; ++c)
    for (int y = kColumnTop; y <= kColumnBottom; ++y) t[k++] = {double(kFirstWallColumn + c * kPitch), double(y)};
  return t;
}();
// Row by row, each from the left, skipping the gaps.
constexpr auto kRowsOfWalls = [] {
  std::array<Tile, kWallRows * kWallsPerRow> t{};
  size_t k = 0;
  for (int r = 0; r < kWallRows; ++r)
    for (int x = 0; x < kRowWidth; ++x)
      if (x % kPitch != kFirstGapColumn) t[k++] = {double(x), double(kFirstWallRow + r * kPitch)};
  return t;
}();
// Gap by gap, column by column.
constexpr auto kMarkers = [] {
  std::array<Tile, kCells * kWallRows> t{};
  size_t k = 0;
  for (int c = 0; c < kCells; ++c)
    for (int r = 0; r < kWallRows; ++r)
      t[k++] = {double(kFirstGapColumn + c * kPitch), double(kFirstWallRow + r * kPitch)};
  return t;
}();

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {38, 36}, {kUp, 300, 32, 66, 48, 1}},
    // orientation, variant
    {place::OBJ_FIREWALL, kColumns, {kUpright, 0}},
    {place::OBJ_FIREWALL, kRowsOfWalls, {kLying, 0}},
    {place::ITEM_LIFE, {38, 6}, {kLife}},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room317Rows() { return kRows; }

void SetupRoom317() { BuildRoom(317, kRows); }
