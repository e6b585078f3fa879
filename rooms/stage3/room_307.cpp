// Room 307: a dark junction above room 303, with doors on to rooms 308 and
// 314 and two into the side room 321. Two chains of candles climb out to the
// room's sides and back, around the SEIN extension between them.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr int32_t kSein = 16;

constexpr Tile kSnowballs[] = {{13, 17}, {31, 17}};
// One run: the left chain out to column 0 and back, the right chain out to
// column 42 and back, then the two between them.
constexpr Tile kCandles[] = {
    {20, 28}, {18, 27}, {16, 26}, {14, 25}, {12, 24}, {10, 23}, {8, 22},  {6, 21},  {4, 20},  {2, 19},  {0, 18},
    {2, 17},  {4, 16},  {6, 15},  {8, 14},  {10, 13}, {12, 12}, {14, 11}, {16, 10}, {18, 9},  {20, 8},  {24, 28},
    {26, 27}, {28, 26}, {30, 25}, {32, 24}, {34, 23}, {36, 22}, {38, 21}, {40, 20}, {42, 19}, {42, 17}, {40, 16},
    {38, 15}, {36, 14}, {34, 13}, {32, 12}, {30, 11}, {28, 10}, {26, 9},  {24, 8},  {16, 18}, {28, 18},
};
constexpr Tile kMarkers[] = {{0, 30},  {1, 30},  {2, 30},  {10, 30}, {11, 30}, {12, 30},
                             {37, 30}, {38, 30}, {39, 30}, {42, 30}, {43, 30}};

constexpr Placement kRows[] = {
    {place::OBJ_DARKZONE, kNoTile},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {22, 28}, {kDown, 303, 41, 15, 53, 1}},
    {place::OBJ_DOOR, {22, 6}, {kUp, 308, 14, 30, 83, 1}},
    {place::OBJ_DOOR, {0, 5}, {kUp, 314, 6, 16, 84, 1}},
    {place::OBJ_DOOR, {22, 17}, {kDown, 321, 2, 10, 85, 1}},
    {place::OBJ_DOOR, {22, 20}, {kDown, 321, 2, 19, 86, 1}},
    // hp: 0 for a whole snowball
    {place::ENE_SNOW, kSnowballs, {0}},
    // orientation, segments, always on: it needs the power
    {place::OBJ_ELEWALL, {2, 3}, {0, 4, 0}},
    {place::OBJ_CANDLE, kCandles},
    {place::ITEM_SEIN, {22, 23}, {kSein}},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room307Rows() { return kRows; }

void SetupRoom307() { BuildRoom(307, kRows); }
