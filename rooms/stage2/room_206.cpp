// Room 206: stage 2's way back to stage 1, by doors into rooms 105 and 106.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr int32_t kSein = 10;

constexpr Tile kCandles[] = {{2, 6}, {6, 12}, {42, 6}, {38, 12}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {22, 7}, {kUp, 205, 22, 25, 37, 1}},
    // Room 105's door back here stands at (12, 6); this one sets the player
    // down two tiles beside it.
    {place::OBJ_DOOR, {41, 13}, {kDown, 105, 14, 6, 13, 1}},
    {place::OBJ_DOOR, {45, 7}, {kUp, 106, 21, 27, 17, 1}},
    {place::OBJ_CANDLE, kCandles},
    {place::ITEM_SEIN, {3, 12}, {kSein}},
};

}  // namespace

std::span<const Placement> Room206Rows() { return kRows; }

void SetupRoom206() { BuildRoom(206, kRows); }
