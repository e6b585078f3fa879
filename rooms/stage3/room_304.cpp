// Room 304: the warp switch, which other rooms read on entry to choose
// where their warps lead, between rooms 303 and 305.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;

constexpr auto kMarkers = AlongColumn<2>(16, 8);

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {3, 9}, {kUp, 303, 41, 5, 52, 1}},
    {place::OBJ_DOOR, {37, 17}, {kDown, 305, 3, 27, 55, 1}},
    {place::OBJ_WARPSWITCH, {14, 6}},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room304Rows() { return kRows; }

void SetupRoom304() { BuildRoom(304, kRows); }
