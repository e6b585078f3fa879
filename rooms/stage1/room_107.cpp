// Room 107: a junction between rooms 104, 108, 111 and stage 2, the same in
// every state of the game.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;

constexpr Tile kCandles[] = {{17, 19}, {21, 19}, {17, 10}, {27, 7}, {3, 8}};
constexpr Tile kMarkers[] = {{18, 21}, {19, 21}, {20, 21}, {21, 21}, {22, 21}, {23, 21}, {25, 20}, {25, 21}, {36, 10}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {1, 21}, {kUp, 104, 3, 11, 10, 1}},
    {place::OBJ_DOOR, {10, 5}, {kUp, 200, 39, 22, 21, 1}},
    {place::OBJ_DOOR, {29, 21}, {kDown, 108, 23, 7, 22, 1}},
    // Lands above room 111's own door back here, at (2, 39).
    {place::OBJ_DOOR, {36, 6}, {kDown, 111, 2, 35, 23, 1}},
    {place::ENE_EYE, {14, 12}, {0}},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room107Rows() { return kRows; }

void SetupRoom107() { BuildRoom(107, kRows); }
