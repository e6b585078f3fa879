// Room 112: 28 sliding laser boxes, four moving floors and four zones where
// the player cannot dash, around a SEIN pickup. The boxes of a pair share a
// tile and fire 25 frames apart.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr double kUp = 1;

constexpr Tile kDiagonal[] = {{7, 10}, {8, 9}, {9, 8}, {10, 7}, {11, 6}, {12, 5}};
constexpr Tile kWideFloors[] = {{8, 18}, {21, 16}, {35, 15}};
constexpr Tile kCandles[] = {{7, 21}, {46, 21}, {13, 11}, {49, 9}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {4, 23}, {kUp, 111, 49, 6, 89, 1}},
    // orientation, start counter, speed
    // Pairs: the same tile twice, the second box 25 frames into its cycle.
    {place::ENE_LASERBOX, {7, 15}, {0, 0, 1.0}},
    {place::ENE_LASERBOX, {7, 15}, {0, 25, 1.0}},
    {place::ENE_LASERBOX, {10, 14}, {0, 0, 1.0}},
    {place::ENE_LASERBOX, {10, 14}, {0, 25, 1.0}},
    {place::ENE_LASERBOX, {20, 12}, {0, 0, 1.0}},
    {place::ENE_LASERBOX, {20, 12}, {0, 25, 1.0}},
    {place::ENE_LASERBOX, {23, 13}, {0, 0, 1.0}},
    {place::ENE_LASERBOX, {23, 13}, {0, 25, 1.0}},
    {place::ENE_LASERBOX, {37, 10}, {0, 0, 1.0}},
    {place::ENE_LASERBOX, {37, 10}, {0, 25, 1.0}},
    {place::ENE_LASERBOX, {35, 20}, {2, 0, -1.0}},
    {place::ENE_LASERBOX, {35, 20}, {2, 25, -1.0}},
    {place::ENE_LASERBOX, {50, 18}, {2, 0, -1.0}},
    {place::ENE_LASERBOX, {50, 18}, {2, 25, -1.0}},
    {place::ENE_LASERBOX, {52, 19}, {2, 0, -1.0}},
    {place::ENE_LASERBOX, {52, 19}, {2, 25, -1.0}},
    {place::ENE_LASERBOX, {22, 4}, {1, 0, -1.0}},
    {place::ENE_LASERBOX, {22, 4}, {1, 25, -1.0}},
    {place::ENE_LASERBOX, {29, 4}, {3, 0, 1.0}},
    {place::ENE_LASERBOX, {29, 4}, {3, 25, 1.0}},
    {place::ENE_LASERBOX, {34, 8}, {1, 0, -1.0}},
    {place::ENE_LASERBOX, {41, 8}, {3, 0, 1.0}},
    {place::ENE_LASERBOX, kDiagonal, {1, 0, 1.0}},
    // vx, vy, width in tiles, repeat, chip mask
    {place::OBJ_FLOOR, kWideFloors, {1.0, 0.0, 2, 1, 4}},
    {place::OBJ_FLOOR, {50, 13}, {1.0, 0.0, 1, 1, 4}},
    // width, height in tiles; each marks byte 68
    {place::OBJ_DASHSEAL, {12, 17}, {9, 4}},
    {place::OBJ_DASHSEAL, {21, 16}, {12, 4}},
    {place::OBJ_DASHSEAL, {33, 14}, {13, 4}},
    {place::OBJ_DASHSEAL, {46, 12}, {12, 4}},
    {place::OBJ_CANDLE, kCandles},
    {place::ITEM_SEIN, {10, 11}, {17}},
};

}  // namespace

std::span<const Placement> Room112Rows() { return kRows; }

void SetupRoom112() { BuildRoom(112, kRows); }
