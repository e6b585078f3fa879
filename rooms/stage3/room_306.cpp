// Room 306: the fire-wall room behind room 301, six runs of walls between
// its door and the SEIN extension. Its three switches only take a strike.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kUp = 1;
constexpr double kUpright = 0, kLying = 1;
constexpr int32_t kSein = 13;

constexpr auto kLowRow = AlongRow<5>(0, 27);
constexpr auto kHighRow = AlongRow<5>(6, 6);
constexpr Tile kPosts[] = {{11, 7}, {11, 8}, {25, 7}, {25, 8}, {25, 9}};
constexpr auto kLedge = AlongRow<6>(26, 10);
constexpr auto kGuard = AlongColumn<3>(31, 14);
constexpr Tile kSwitches[] = {{2, 8}, {2, 14}, {2, 23}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {8, 34}, {kUp, 301, 37, 24, 50, 1}},
    // orientation, variant: the low row catches a dashing player too
    {place::OBJ_FIREWALL, kLowRow, {kLying, 1}},
    {place::OBJ_FIREWALL, kHighRow, {kLying, 0}},
    {place::OBJ_FIREWALL, kPosts, {kUpright, 0}},
    {place::OBJ_FIREWALL, kLedge, {kLying, 0}},
    {place::OBJ_FIREWALL, kGuard, {kUpright, 0}},
    // on-time, colour kind
    {place::OBJ_SWITCH, kSwitches, {0, 7}},
    {place::OBJ_CANDLE, {33, 20}},
    {place::ITEM_SEIN, {33, 15}, {kSein}},
};

}  // namespace

std::span<const Placement> Room306Rows() { return kRows; }

void SetupRoom306() { BuildRoom(306, kRows); }
