// Room 109: between room 108, the shadow gate's room 110 and the switch
// puzzle of room 113; the same in every state of the game.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;

constexpr Tile kPaks[] = {{32, 33}, {24, 36}, {36, 29}, {0, 25}, {32, 18}, {16, 24}, {16, 29},
                          {28, 22}, {24, 11}, {0, 15},  {20, 5}, {24, 6},  {0, 5}};
constexpr Tile kCandles[] = {{16, 9}, {8, 7},  {0, 10},  {32, 13}, {20, 20}, {0, 35},  {16, 34}, {28, 32},
                             {0, 30}, {4, 26}, {36, 24}, {4, 21},  {12, 18}, {12, 28}, {20, 30}};
constexpr Tile kMarkers[] = {{2, 13},  {2, 28},  {6, 9},   {6, 14},  {6, 34},  {10, 20}, {12, 25}, {12, 26},
                             {14, 6},  {14, 11}, {14, 21}, {15, 36}, {16, 14}, {18, 17}, {22, 13}, {22, 28},
                             {26, 24}, {28, 5},  {30, 5},  {30, 30}, {34, 11}, {38, 22}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {2, 37}, {kUp, 108, 0, 43, 24, 1}},
    {place::OBJ_DOOR, {22, 37}, {kDown, 110, 2, 13, 25, 1}},
    {place::OBJ_DOOR, {38, 6}, {kDown, 113, 16, 10, 26, 1}},
    {place::ENE_PAK, kPaks},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room109Rows() { return kRows; }

void SetupRoom109() { BuildRoom(109, kRows); }
