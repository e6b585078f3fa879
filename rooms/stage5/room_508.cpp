// Room 508: dark eyes and the switch pair. A still row of wall blocks parts
// the room; below it two timed switches together hold four gates open:
// three on one column and one alone.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
constexpr double kRightward = 0;
constexpr int kSwitches = 0;

constexpr Tile kUpperEyes[] = {{6, 3}, {14, 3}, {22, 3}, {30, 3}};
constexpr Tile kLowerEyes[] = {{8, 33}, {15, 33}, {22, 33}, {29, 33}};
constexpr Tile kSwitchTiles[] = {{12, 52}, {18, 52}};
constexpr Tile kGates[] = {{15, 44}, {15, 45}, {15, 46}, {34, 37}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {2, 23}, {kDown, 505, 5, 3, 102, 1}},
    {place::OBJ_DOOR, {36, 5}, {kUp, 509, 35, 23, 105, 1}},
    // vx, vy, blocks, repeat, unused: 38 blocks round the whole ring, still
    {place::OBJ_FLOORWALL, {0, 27}, {0, 0, 38, 0, 0}},
    {place::ENE_DARKEYE, kUpperEyes, {kRightward}},
    {place::OBJ_DOOR, {2, 34}, {kUp, 507, 6, 19, 115, 1}},
    {place::OBJ_DOOR, {36, 52}, {kUp, 509, 1, 52, 105, 1}},
    {place::ENE_DARKEYE, kLowerEyes, {kRightward}},
    // a whole snowball
    {place::ENE_SNOW, {4, 49}, {0}},
    {place::ENE_SNOW, {21, 44}, {0}},
    {place::ENE_SHADOW, {26, 37}},
    // direction, first frame count, speed
    {place::ENE_LASERBOX, {33, 45}, {3, 0, 1}},
    // on-time, colour kind
    {place::OBJ_SWITCH, kSwitchTiles, {600, 3}, nullptr, JoinSwitchList(kSwitches)},
    {place::OBJ_GATE, kGates, {}, nullptr, TakeSwitchList(kSwitches)},
};

}  // namespace

std::span<const Placement> Room508Rows() { return kRows; }

void SetupRoom508() { BuildRoom(508, kRows); }
