// Room 408: a side room below the hub 401 with the LIFE extension under a
// maze of line lasers; five laser boxes set off one after another along
// row 2.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

constexpr double kUp = 1;
constexpr int32_t kLife = 4;

// orientation, start timer, speed
constexpr Placement LaserBox(double x, double startTimer) { return {place::ENE_LASERBOX, {x, 2}, {0, startTimer, 1}}; }

constexpr Tile kSideLasers[] = {{18, 10}, {18, 11}, {18, 12}, {35, 2}, {35, 3}, {35, 4}};
constexpr Tile kUpperLasers[] = {{22, 6}, {25, 6}, {28, 6}, {31, 6}};
constexpr Tile kLowerLasers[] = {{23.5, 12}, {26.5, 12}, {29.5, 12}};
constexpr Tile kCandles[] = {{7, 5}, {16, 5}, {22, 9}, {29, 9}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {2, 14}, {kUp, 401, 48, 43, 63, 1}},
    // variant
    {place::ENE_SHIELD, {6, 12}, {1}},
    {place::ENE_SHIELD, {28, 4}, {0}},
    {place::ENE_SHIELD, {31, 10}, {1}},
    LaserBox(2, 0),
    LaserBox(3, 10),
    LaserBox(4, 20),
    LaserBox(5, 30),
    LaserBox(6, 40),
    // orientation, dash-proof
    {place::ENE_LASERLINER, kSideLasers, {3, 1}},
    {place::ENE_LASERLINER, kUpperLasers, {0, 1}},
    {place::ENE_LASERLINER, kLowerLasers, {0, 0}},
    {place::ITEM_LIFE, {21, 14}, {kLife}},
    {place::OBJ_CANDLE, kCandles},
};

}  // namespace

std::span<const Placement> Room408Rows() { return kRows; }

void SetupRoom408() { BuildRoom(408, kRows); }
