// Room 208: the stage-2 hub. Reached from room 200, it leads on to the
// cat's room 209 and to rooms 210 and 211. It has no variants.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;

constexpr Tile kPaks[] = {{17, 4}, {27, 17}, {18, 17}, {44, 19}, {35, 22}};
constexpr Tile kLivingSwords[] = {{21, 15}, {6, 15}, {49, 23}, {15, 28}, {25, 26}};
constexpr Tile kShadowSwords[] = {{10, 34}, {25, 34}, {43, 29}, {47, 29}, {48, 34}};
constexpr Tile kCandles[] = {{18, 14}, {26, 13}, {41, 20}, {23, 32}};
constexpr Tile kMarkers[] = {{33, 9}, {41, 14}, {42, 14}, {43, 14}, {44, 14}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {5, 7}, {kUp, 200, 35, 43, 32, 1}},
    {place::OBJ_DOOR, {22, 5}, {kDown, 211, 21, 55, 43, 1}},
    {place::OBJ_DOOR, {45, 13}, {kUp, 209, 3, 16, 41, 1}},
    {place::OBJ_DOOR, {40, 34}, {kDown, 210, 18, 33, 42, 1}},
    {place::ENE_PAK, kPaks},
    {place::ENE_LIVINGSWORD, kLivingSwords},
    {place::EYE_TANK, {17, 34}},
    {place::ENE_SHADOWSWORD, kShadowSwords},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room208Rows() { return kRows; }

void SetupRoom208() { BuildRoom(208, kRows); }
