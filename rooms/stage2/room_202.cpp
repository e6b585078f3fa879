// Room 202: a dead end off room 201 with the knife, a SEIN extension and
// nine gates that open together while any of the four switches runs.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr double kDown = 0;
constexpr int32_t kSein = 14;

constexpr Tile kSwitches[] = {{3, 16}, {12, 8}, {26, 8}, {25, 16}};
constexpr Tile kGates[] = {{24, 10}, {27, 14}, {27, 15}, {27, 16}, {27, 17}, {27, 18}, {9, 11}, {10, 11}, {11, 11}};
constexpr Tile kMarkers[] = {{21, 9}, {10, 4}, {0, 13}, {0, 19}, {3, 19}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {3, 10}, {kDown, 201, 13, 21, 34, 1}},
    {place::ITEM_KNIFE, {30, 16}},
    {place::ITEM_SEIN, {8, 31}, {kSein}},
    // on-time, colour kind
    {place::OBJ_SWITCH, kSwitches, {60, 6}, nullptr, JoinSwitchList(0)},
    {place::OBJ_GATE, kGates, {}, nullptr, TakeSwitchList(0)},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room202Rows() { return kRows; }

void SetupRoom202() { BuildRoom(202, kRows); }
