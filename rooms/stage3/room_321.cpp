// Room 321: a dark side room of room 307, reached by two doors. A seal
// forbids dashing across most of it.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kUp = 1;

constexpr Tile kCandles[] = {{2, 6}, {2, 15}};

constexpr Placement kRows[] = {
    {place::OBJ_DARKZONE, kNoTile},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {2, 10}, {kUp, 307, 22, 17, 85, 1}},
    {place::OBJ_DOOR, {2, 19}, {kUp, 307, 22, 20, 86, 1}},
    // width, height in tiles
    {place::OBJ_DASHSEAL, {11, 3}, {25, 15}},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_MALOBE, {7, 12}},
};

}  // namespace

std::span<const Placement> Room321Rows() { return kRows; }

void SetupRoom321() { BuildRoom(321, kRows); }
