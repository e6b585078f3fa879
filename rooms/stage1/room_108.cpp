// Room 108: beyond room 107, full of paks, with a save point; the same in
// every state of the game.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;

constexpr Tile kPaks[] = {{20, 19}, {26, 19}, {5, 14},  {10, 14}, {9, 27},  {6, 27},  {3, 28},
                          {0, 29},  {12, 28}, {15, 29}, {18, 30}, {21, 31}, {25, 31}, {28, 30}};
constexpr Tile kCandles[] = {{13, 4}, {2, 4},  {15, 10}, {0, 10},  {16, 19}, {30, 19},
                             {3, 36}, {8, 36}, {13, 36}, {18, 36}, {28, 36}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {23, 7}, {kUp, 107, 29, 21, 22, 1}},
    {place::OBJ_DOOR, {0, 43}, {kDown, 109, 2, 37, 24, 1}},
    {place::ENE_EYE, {0, 11}, {0}},
    {place::ENE_PAK, kPaks},
    {place::ENE_EYE, {20, 36}, {0}},
    {place::EYE_TANK, {23, 22}},
    {place::OBJ_SAVE, {23, 17}},
    {place::OBJ_CANDLE, kCandles},
};

}  // namespace

std::span<const Placement> Room108Rows() { return kRows; }

void SetupRoom108() { BuildRoom(108, kRows); }
