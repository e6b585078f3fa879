// Room 410: beyond room 409, with doors down to rooms 411 and 412. Flak
// turrets on the floor, shields and lotuses up its height.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;

constexpr Tile kFlaks[] = {{6, 64}, {29, 64}, {40, 64}};
constexpr Tile kShields[] = {{10, 11}, {29, 15}, {2, 51}};
constexpr Tile kLotuses[] = {{16, 21}, {31, 25}, {14, 41}, {12, 54}, {31, 51}};
constexpr Tile kCandles[] = {{6, 3}, {43, 3}, {22, 11}, {38, 26}, {21, 35}, {7, 41}, {36, 58}, {3, 62}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {2, 4}, {kUp, 409, 45, 19, 65, 1}},
    {place::OBJ_DOOR, {30, 35}, {kDown, 411, 4, 24, 66, 1}},
    {place::OBJ_DOOR, {21, 64}, {kDown, 412, 0, 4, 67, 1}},
    // orientation in quarter turns
    {place::ENE_FLAK, kFlaks, {0}},
    // variant
    {place::ENE_SHIELD, kShields, {1}},
    {place::ENE_LOTUS, kLotuses},
    {place::OBJ_CANDLE, kCandles},
};

}  // namespace

std::span<const Placement> Room410Rows() { return kRows; }

void SetupRoom410() { BuildRoom(410, kRows); }
