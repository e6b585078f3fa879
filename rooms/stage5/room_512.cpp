// Room 512: between the door grid and the sinking floor. Four upright fire
// gates rise and fall on row 11, paks and shadows hold the lower rows, a
// LIFE EXTEND waits among them and the save point stands by the upper door.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0;
// orientation: upright, travelling along y
constexpr double kUpright = 3;

constexpr Tile kFireGates[] = {{1, 11}, {18, 11}, {24, 11}, {30, 11}};
constexpr Tile kPaks[] = {{16, 33}, {21, 33}, {26, 33}, {31, 33}};
constexpr Tile kShadows[] = {{16, 40}, {21, 40}, {26, 40}, {31, 40}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {8, 40}, {kDown, 510, 21, 30, 109, 1}},
    {place::OBJ_DOOR, {8, 4}, {kDown, 513, 1, 94, 111, 1}},
    // orientation, speed
    {place::ENE_GATEFIRE, kFireGates, {kUpright, 1}},
    {place::ENE_PAK, kPaks},
    {place::ENE_SHADOW, kShadows},
    // pickup index
    {place::ITEM_LIFE, {25, 32}, {8}},
    // Last, so that it updates after every enemy of the room.
    {place::OBJ_SAVE, {15, 4}},
};

}  // namespace

std::span<const Placement> Room512Rows() { return kRows; }

void SetupRoom512() { BuildRoom(512, kRows); }
