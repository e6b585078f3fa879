// Room 500: the silent hall at the foot of the tower. Doors down to the
// earlier stages, two doors up into room 501, two save points and the DASH
// KRAFT and SEAL BREAKER pickups.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {2, 17}, {kDown, 118, 28, 11, 29, 1}},
    {place::OBJ_DOOR, {30, 17}, {kDown, 207, 49, 14, 40, 1}},
    {place::OBJ_DOOR, {34, 17}, {kDown, 313, 35, 13, 100, 1}},
    {place::OBJ_DOOR, {62, 17}, {kDown, 106, 4, 6, 20, 1}},
    {place::OBJ_DOOR, {50, 17}, {kUp, 501, 4, 33, 74, 1}},
    {place::OBJ_DOOR, {2, 31}, {kUp, 501, 4, 44, 75, 1}},
    {place::OBJ_DOOR, {40, 31}, {kDown, 118, 0, 23, 101, 1}},
    // pickup index
    {place::ITEM_DASH, {8, 16}, {21}},
    {place::ITEM_BREAKER, {24, 16}},
    {place::ITEM_DASH, {40, 16}, {23}},
    {place::OBJ_SAVE, {56, 17}},
    {place::OBJ_SAVE, {56, 31}},
};

}  // namespace

std::span<const Placement> Room500Rows() { return kRows; }

void SetupRoom500() { BuildRoom(500, kRows); }
