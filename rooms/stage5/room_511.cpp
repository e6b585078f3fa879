// Room 511: the door grid back into room 510. Every grid door is entered
// with UP and leads to the same tile of room 510; the two tiles left out of
// the grid lead on to rooms 507 and 516. Dark eyes and shadow swordsmen
// guard it.
#include <array>

#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/door_grid.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kUp = 1;
constexpr double kRightward = 0;

constexpr Tile kDarkEyes[] = {{18, 22}, {6, 28},  {15, 28}, {0, 34}, {15, 34},
                              {0, 40},  {24, 40}, {0, 46},  {0, 58}, {12, 58}};
constexpr Tile kSwords[] = {{30, 6}, {12, 12}, {18, 12}, {24, 12}, {30, 12}, {42, 48}, {42, 54}, {42, 60}};

constexpr auto kWaysOut = std::to_array<Placement>({
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {21, 30}, {kUp, 507, 4, 37, 104, 1}},
    {place::OBJ_DOOR, {51, 24}, {kUp, 516, 8, 40, 110, 1}},
});
constexpr auto kGuards = std::to_array<Placement>({
    {place::ENE_DARKEYE, kDarkEyes, {kRightward}},
    {place::ENE_SHADOWSWORD, kSwords},
});

constexpr auto kRows = JoinRows(kWaysOut, stage5::GridDoorRows<1, 510>(), kGuards);

}  // namespace

std::span<const Placement> Room511Rows() { return kRows; }

void SetupRoom511() { BuildRoom(511, kRows); }
