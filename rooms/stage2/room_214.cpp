// Room 214: the way out of stage 2 toward stage 3, with the side door to the
// dead end 213. A row of flame spans the whole ring above the laser boxes.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr int32_t kLife = 7;

constexpr Tile kSwords[] = {{0, 23}, {12, 23}, {18, 23}, {30, 23}};
constexpr Tile kLaserBoxes[] = {{3, 10}, {9, 10}, {15, 10}, {21, 10}, {27, 10}, {33, 10}};
constexpr Tile kCandles[] = {{6, 18}, {20, 19}, {27, 19}, {31, 15}};

// One flame for every column of the 36-column ring.
constexpr auto kFlames = [] {
  std::array<Tile, 36> tiles{};
  for (size_t x = 0; x < tiles.size(); ++x) tiles[x] = {static_cast<double>(x), 9};
  return tiles;
}();

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {6, 23}, {kUp, 210, 18, 9, 45, 1}},
    {place::OBJ_DOOR, {24, 23}, {kDown, 300, 32, 33, 82, 1}},
    {place::OBJ_DOOR, {34, 30}, {kDown, 213, 4, 11, 81, 1}},
    {place::ENE_LIVINGSWORD, kSwords},
    // orientation, start timer, turning sign
    {place::ENE_LASERBOX, kLaserBoxes, {0, 0, 1.0}},
    // orientation, speed: each pair sets off in opposite directions
    {place::ENE_GATEFIRE, {15, 11}, {0, 1.0}},
    {place::ENE_GATEFIRE, {15, 13}, {0, -1.0}},
    {place::ENE_GATEFIRE, {33, 11}, {0, 1.0}},
    {place::ENE_GATEFIRE, {33, 13}, {0, -1.0}},
    // orientation, variant
    {place::OBJ_FIREWALL, kFlames, {1, 0}},
    {place::OBJ_CANDLE, kCandles},
    {place::ITEM_LIFE, {15, 4}, {kLife}},
    {place::OBJ_ZONDECURSOR, {34, 24}},
};

}  // namespace

std::span<const Placement> Room214Rows() { return kRows; }

void SetupRoom214() { BuildRoom(214, kRows); }
