// Room 205: the junction beyond the dividing gate, with doors back to room
// 204, on to room 206 and twice to room 212, a save point, a warp within the
// room that the warp switch seals, and a figure of hidden markers that only
// ZONDE's field shows.
#include <array>

#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr int32_t kLife = 2;

constexpr Tile kCandles[] = {{18, 10}, {5, 11}, {8, 14},  {11, 17}, {36, 14}, {33, 17}, {9, 37},
                             {6, 24},  {6, 28}, {38, 24}, {38, 28}, {32, 34}, {35, 37}};

// Two pillars two tiles wide, row by row, then the bar that joins them along
// row 15, a lone marker, and the small figure around the lower door to 212.
constexpr auto kMarkers = [] {
  std::array<Tile, 55> t{};
  size_t n = 0;
  for (int y = 8; y <= 15; ++y)
    for (int x : {13, 14, 30, 31}) t[n++] = {static_cast<double>(x), static_cast<double>(y)};
  for (int x = 15; x <= 29; ++x) t[n++] = {static_cast<double>(x), 15};
  for (Tile tile :
       {Tile{0, 46}, Tile{21, 40}, Tile{22, 40}, Tile{23, 40}, Tile{21, 44}, Tile{23, 44}, Tile{20, 47}, Tile{24, 47}})
    t[n++] = tile;
  return t;
}();

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {0, 10}, {kDown, 204, 26, 20, 36, 1}},
    {place::OBJ_DOOR, {22, 25}, {kDown, 206, 22, 7, 37, 1}},
    {place::OBJ_DOOR, {0, 45}, {kUp, 212, 49, 25, 38, 1}},
    {place::OBJ_DOOR, {22, 43}, {kUp, 212, 24, 25, 39, 1}},
    // room, destination tile, sealed, touch scale: a way back up within the
    // room that works only while the switch is off.
    {place::OBJ_WARP, {0, 26}, {205, 22, 7, Arg::SaveByte(kSaveByteWarpSwitchOn), 60.0}},
    // vx, vy, width in tiles, repeat, chip mask
    {place::OBJ_FLOOR, {22, 32}, {1.0, 0, 2, 1, 4}},
    // orientation, speed
    {place::ENE_GATEFIRE, {12, 24}, {1, 1.0}},
    {place::ENE_GATEFIRE, {12, 28}, {1, 1.0}},
    {place::ENE_GATEFIRE, {32, 24}, {3, 1.0}},
    {place::ENE_GATEFIRE, {32, 28}, {3, 1.0}},
    {place::OBJ_CANDLE, kCandles},
    {place::ITEM_LIFE, {26, 10}, {kLife}},
    {place::OBJ_SAVE, {22, 36}},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room205Rows() { return kRows; }

void SetupRoom205() { BuildRoom(205, kRows); }
