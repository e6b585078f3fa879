// Room 305: a room without dashing. One seal covers it from row 3 down; the
// LIFE extension sits high up among twelve switches that only take a strike.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kUp = 1;
constexpr int32_t kLife = 1;

constexpr Tile kSwitches[] = {{3, 24},  {3, 21},  {1, 18}, {5, 18},  {8, 17},  {12, 15},
                              {16, 14}, {18, 10}, {18, 8}, {20, 14}, {24, 15}, {28, 17}};
constexpr Tile kCandles[] = {{1, 26}, {5, 26}};

constexpr Placement kRows[] = {
    // width, height in tiles
    {place::OBJ_DASHSEAL, {0, 3}, {30, 26}},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {3, 27}, {kUp, 304, 37, 17, 55, 1}},
    // on-time, colour kind: a strike lights nothing
    {place::OBJ_SWITCH, kSwitches, {0, 7}},
    {place::OBJ_CANDLE, kCandles},
    {place::ITEM_LIFE, {18, 5}, {kLife}},
};

}  // namespace

std::span<const Placement> Room305Rows() { return kRows; }

void SetupRoom305() { BuildRoom(305, kRows); }
