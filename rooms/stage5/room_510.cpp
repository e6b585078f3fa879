// Room 510: the door grid into room 511. Every grid door is entered with
// DOWN and leads to the same tile of room 511; the two tiles left out of the
// grid lead on to rooms 512 and 506. Eyes and living swords guard it.
#include <array>

#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/door_grid.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
constexpr double kRightward = 0;

constexpr Tile kEyes[] = {{12, 16}, {17, 16}, {0, 28}, {24, 34}, {12, 46}, {30, 46}};
constexpr Tile kSwords[] = {{6, 6}, {48, 12}, {42, 42}, {42, 54}};

constexpr auto kWaysOut = std::to_array<Placement>({
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {21, 30}, {kUp, 512, 8, 40, 109, 1}},
    {place::OBJ_DOOR, {51, 24}, {kDown, 506, 7, 31, 107, 1}},
});
constexpr auto kGuards = std::to_array<Placement>({
    {place::ENE_EYE, kEyes, {kRightward}},
    {place::ENE_LIVINGSWORD, kSwords},
});

constexpr auto kRows = JoinRows(kWaysOut, stage5::GridDoorRows<0, 511>(), kGuards);

}  // namespace

std::span<const Placement> Room510Rows() { return kRows; }

void SetupRoom510() { BuildRoom(510, kRows); }
