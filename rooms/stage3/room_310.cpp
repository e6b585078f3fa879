// Room 310: the dark hub of stage 3, with doors to rooms 308, 311, 318, 319
// and two to room 320, a save point and four wall blocks sliding sideways
// in turn. Its emitter and electric wall live only while the power is on.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;

constexpr Tile kSnowballs[] = {{10.5, 13.5}, {6, 34.5}, {25, 34}};
constexpr Tile kShadows[] = {{28, 41}, {39, 24}, {5, 18}};
constexpr Tile kCandles[] = {{38, 8},  {30, 14}, {37, 16}, {5, 27},  {8, 27},  {12, 26}, {10, 37}, {19, 26}, {19, 37},
                             {36, 34}, {46, 13}, {43, 17}, {46, 21}, {43, 25}, {46, 29}, {43, 33}, {46, 37}, {43, 41}};
constexpr Tile kMarkers[] = {{1, 15},  {8, 39},  {8, 40},  {8, 41},  {36, 23}, {36, 24},
                             {48, 26}, {48, 27}, {48, 28}, {48, 10}, {11, 16}, {12, 16}};

constexpr Placement kRows[] = {
    {place::OBJ_DARKZONE, kNoTile},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {39, 12}, {kDown, 308, 0, 11, 88, 1}},
    {place::OBJ_DOOR, {29, 30}, {kUp, 319, 38, 38, 92, 1}},
    {place::OBJ_DOOR, {38, 36}, {kDown, 318, 23, 16, 91, 1}},
    {place::OBJ_DOOR, {11, 10}, {kUp, 311, 38, 52, 90, 1}},
    {place::OBJ_DOOR, {1, 41}, {kUp, 320, 5, 5, 93, 1}},
    {place::OBJ_DOOR, {11, 41}, {kUp, 320, 5, 43, 94, 1}},
    // hp: 0 for a whole snowball
    {place::ENE_SNOW, kSnowballs, {0}},
    // facing left
    {place::ENE_DARKEYE, {2, 8}, {1}},
    {place::ENE_DARKEYE, {2, 10}, {0}},
    {place::ENE_DARKEYE, {28, 23}, {1}},
    {place::EYE_TANK, {39, 41}},
    {place::ENE_SHADOW, kShadows},
    {place::ENE_ELELINER, {0, 26}},
    {place::OBJ_SAVE, {34, 30}},
    // orientation, segments, always on
    {place::OBJ_ELEWALL, {34, 32}, {0, 8, 0}},
    // vx, vy, size in tiles, repeat, unused
    {place::OBJ_FLOORWALL, {15, 35}, {1, 0, 2, 1, 0}},
    {place::OBJ_FLOORWALL, {16, 29}, {-1, 0, 2, 1, 0}},
    {place::OBJ_FLOORWALL, {15, 24}, {1, 0, 2, 1, 0}},
    {place::OBJ_FLOORWALL, {16, 18}, {-1, 0, 2, 1, 0}},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room310Rows() { return kRows; }

void SetupRoom310() { BuildRoom(310, kRows); }
