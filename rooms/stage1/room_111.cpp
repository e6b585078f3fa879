// Room 111: behind the shadow gate, with the gravity pickup. Its three
// switches open nothing: their on-time is 0, so a hit only lights them.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;

constexpr Tile kSwitches[] = {{18, 15}, {33, 15}, {27, 15}};
constexpr Tile kCandles[] = {{3, 17},  {3, 23},  {17, 23}, {23, 23}, {10, 13}, {20, 13},
                             {25, 13}, {37, 19}, {43, 19}, {48, 12}, {29, 4},  {34, 4}};
constexpr Tile kMarkers[] = {{47, 19}, {48, 19}, {49, 19}, {50, 19}, {49, 20}, {50, 20}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {2, 27}, {kUp, 110, 46, 8, 27, 1}},
    {place::OBJ_DOOR, {2, 39}, {kUp, 107, 36, 6, 23, 1}},
    {place::OBJ_DOOR, {49, 6}, {kDown, 112, 4, 23, 89, 1}},
    // orientation, start counter, speed
    {place::ENE_LASERBOX, {26, 17}, {0, 0, 1.0}},
    {place::ENE_LASERBOX, {44, 16}, {2, 0, 1.0}},
    {place::ENE_LASERBOX, {43, 11}, {0, 0, 1.0}},
    // on-time, colour kind
    {place::OBJ_SWITCH, kSwitches, {0, 7}},
    {place::OBJ_CANDLE, kCandles},
    {place::ITEM_GRAVITY, {46, 38}},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room111Rows() { return kRows; }

void SetupRoom111() { BuildRoom(111, kRows); }
