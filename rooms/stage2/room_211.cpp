// Room 211: a side room between rooms 210 and 208. One long-running switch
// opens the column of five gates in front of its SEIN extension.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr int32_t kSein = 12;

constexpr Tile kGates[] = {{18, 33}, {18, 34}, {18, 35}, {18, 36}, {18, 37}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {21, 7}, {kDown, 210, 18, 52, 44, 1}},
    {place::OBJ_DOOR, {21, 55}, {kUp, 208, 22, 5, 43, 1}},
    // on-time, colour kind
    {place::OBJ_SWITCH, {3, 41}, {720, 6}, nullptr, JoinSwitchList(0)},
    {place::OBJ_GATE, kGates, {}, nullptr, TakeSwitchList(0)},
    {place::ITEM_SEIN, {15, 35}, {kSein}},
};

}  // namespace

std::span<const Placement> Room211Rows() { return kRows; }

void SetupRoom211() { BuildRoom(211, kRows); }
