// Room 116: a dead end behind room 119 where 37 paks guard the cross.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr double kUp = 1;

// A diagonal of four rising from (8, 13), the whole of row 17 from 14 to 32,
// a diagonal of four falling to (38, 13), and every other tile of row 15.
constexpr Tile kPaks[] = {
    {8, 13},  {9, 14},  {10, 15}, {11, 16}, {14, 17}, {15, 17}, {16, 17}, {17, 17}, {18, 17}, {19, 17},
    {20, 17}, {21, 17}, {22, 17}, {23, 17}, {24, 17}, {25, 17}, {26, 17}, {27, 17}, {28, 17}, {29, 17},
    {30, 17}, {31, 17}, {32, 17}, {35, 16}, {36, 15}, {37, 14}, {38, 13}, {14, 15}, {16, 15}, {18, 15},
    {20, 15}, {22, 15}, {24, 15}, {26, 15}, {28, 15}, {30, 15}, {32, 15},
};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {27, 7}, {kUp, 119, 2, 16, 28, 1}},
    {place::ENE_PAK, kPaks},
    {place::ITEM_CROSS, {23, 23}},
};

}  // namespace

std::span<const Placement> Room116Rows() { return kRows; }

void SetupRoom116() { BuildRoom(116, kRows); }
