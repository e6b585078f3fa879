// Room 504: the silent room of the core fight at the top of the tower. The
// director comes first, then its two doors: the way back, which the fight
// shuts, and the shut way on into the collapse, which its fall opens.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0;

constexpr Placement kRows[] = {
    // Its cores and their platforms take the slots right after its own.
    {place::BOSS_MORVECORE, kNoTile, {}, nullptr, kDoorFieldHolder},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {0, 16}, {kDown, 503, 15, 4, 80, 1}, nullptr, kToDoorFields},
    {place::OBJ_DOOR, {18, 16}, {kDown, 518, 2, 5, 117, 0}, nullptr, kToDoorFields},
};

}  // namespace

std::span<const Placement> Room504Rows() { return kRows; }

void SetupRoom504() { BuildRoom(504, kRows); }
