// Room 319: a dark room of fifteen moving floors, joining rooms 320, 310 and
// 312. Electric walls and emitters along row 35 live only while the power
// is on.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr double kEnemyStops = 4;  // the floors turn at chips that stop enemies

constexpr Tile kDarkEyes[] = {{45, 31}, {22, 18}};
constexpr Tile kShadows[] = {{17, 24}, {26, 24}, {22, 9}};
constexpr Tile kWalls[] = {{8, 35}, {36, 35}};
constexpr Tile kEmitters[] = {{21, 35}, {48, 35}};
constexpr Tile kLongFloors[] = {{42.5, 28}, {43.5, 25}};
constexpr Tile kStairFloors[] = {{39, 16}, {38, 13}, {37, 10}, {36, 7}};
constexpr Tile kCandles[] = {{2, 4},   {4, 36},  {7, 17},  {11, 17}, {16, 5},  {19, 9},  {15, 36}, {29, 36},
                             {40, 36}, {35, 31}, {10, 24}, {15, 21}, {22, 16}, {29, 15}, {2, 29}};
constexpr auto kMarkers = AlongColumn<2>(42, 32);

// vx, vy, width in tiles, repeat, chip mask
constexpr Args Floor(double vx, double width) { return {vx, 0, width, 1, kEnemyStops}; }

constexpr Placement kRows[] = {
    {place::OBJ_DARKZONE, kNoTile},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {6, 38}, {kUp, 320, 5, 22, 96, 1}},
    {place::OBJ_DOOR, {38, 38}, {kDown, 310, 29, 30, 92, 1}},
    {place::OBJ_DOOR, {33, 27}, {kDown, 312, 1, 27, 97, 1}},
    // hp: 0 for a whole snowball
    {place::ENE_SNOW, {22, 12}, {0}},
    // facing left
    {place::ENE_DARKEYE, kDarkEyes, {1}},
    {place::EYE_TANK, {17, 27}},
    {place::ENE_SHADOW, kShadows},
    // orientation, segments, always on
    {place::OBJ_ELEWALL, kWalls, {0, 6, 0}},
    {place::ENE_ELELINER, kEmitters},
    {place::OBJ_FLOOR, kLongFloors, Floor(-1, 8)},
    {place::OBJ_FLOOR, {42.5, 22}, Floor(-1, 4)},
    {place::OBJ_FLOOR, {45.5, 19}, Floor(-1, 8)},
    {place::OBJ_FLOOR, {2, 13}, Floor(1, 5)},
    {place::OBJ_FLOOR, kStairFloors, Floor(-1, 4)},
    {place::OBJ_FLOOR, {9, 10}, Floor(1, 7)},
    {place::OBJ_FLOOR, {29, 12}, Floor(2, 4)},
    {place::OBJ_FLOOR, {30, 18}, Floor(2, 3)},
    {place::OBJ_FLOOR, {21, 17}, Floor(1, 3)},
    {place::OBJ_FLOOR, {16, 23}, Floor(2, 4)},
    {place::OBJ_FLOOR, {10, 33}, Floor(1, 3)},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_MALOBE, {22, 22}},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room319Rows() { return kRows; }

void SetupRoom319() { BuildRoom(319, kRows); }
