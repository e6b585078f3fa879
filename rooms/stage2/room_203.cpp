// Room 203: the corridor from room 201 down to the boss room 204, with the
// save point before the boss.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;

constexpr Tile kSwords[] = {{22, 24}, {22, 18}};
constexpr Tile kTanks[] = {{9, 35}, {34, 35}};
constexpr Tile kCandles[] = {{14, 34}, {31, 34}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {22, 8}, {kDown, 201, 11, 9, 33, 1}},
    {place::OBJ_DOOR, {22, 36}, {kUp, 204, 6, 20, 35, 1}},
    // orientation, start timer, turning sign
    {place::ENE_LASERBOX, {20, 26}, {1, 0, 1.0}},
    {place::ENE_LASERBOX, {24, 26}, {3, 0, 1.0}},
    {place::ENE_LIVINGSWORD, kSwords},
    // orientation, speed
    {place::ENE_GATEFIRE, {11, 11}, {3, 1.0}},
    {place::ENE_GATEFIRE, {6, 15}, {1, 1.0}},
    {place::ENE_GATEFIRE, {2, 18}, {1, 1.0}},
    {place::ENE_GATEFIRE, {0, 18}, {3, 1.0}},
    {place::ENE_GATEFIRE, {33, 11}, {1, 1.0}},
    {place::ENE_GATEFIRE, {38, 15}, {3, 1.0}},
    {place::ENE_GATEFIRE, {44, 18}, {1, 1.0}},
    {place::ENE_GATEFIRE, {42, 18}, {3, 1.0}},
    {place::EYE_TANK, kTanks},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_SAVE, {46, 35}},
};

}  // namespace

std::span<const Placement> Room203Rows() { return kRows; }

void SetupRoom203() { BuildRoom(203, kRows); }
