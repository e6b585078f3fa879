// Room 308: a dark room with a save point between rooms 307, 309 and 310.
// A timed switch holds open the column of three gates at column 17.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;

constexpr Tile kSnowballs[] = {{4, 18}, {25, 18}};
constexpr Tile kDarkEyes[] = {{14, 24}, {34, 9}};
constexpr Tile kTanks[] = {{22, 9}, {14, 18}};
constexpr Tile kShadows[] = {{4, 30}, {25, 30}, {9, 11}};
constexpr auto kGates = AlongColumn<3>(17, 3);
constexpr Tile kCandles[] = {{0, 6}, {12, 29}, {16, 29}, {34, 25}};
constexpr Tile kMarkers[] = {{2, 24},  {3, 24},  {4, 24},  {5, 24},  {24, 23}, {24, 24}, {26, 23}, {26, 24}, {27, 23},
                             {27, 24}, {27, 25}, {27, 26}, {28, 26}, {29, 26}, {30, 26}, {31, 26}, {37, 25}};

constexpr Placement kRows[] = {
    {place::OBJ_DARKZONE, kNoTile},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {14, 30}, {kDown, 307, 22, 6, 83, 1}},
    {place::OBJ_DOOR, {14, 26}, {kUp, 309, 43, 43, 87, 1}},
    {place::OBJ_DOOR, {0, 11}, {kUp, 310, 39, 12, 88, 1}},
    // hp: 0 for a whole snowball
    {place::ENE_SNOW, kSnowballs, {0}},
    // facing left
    {place::ENE_DARKEYE, kDarkEyes, {0}},
    {place::EYE_TANK, kTanks},
    {place::ENE_SHADOW, kShadows},
    // on-time, colour kind
    {place::OBJ_SWITCH, {28, 9}, {240, 6}, nullptr, JoinSwitchList(0)},
    {place::OBJ_GATE, kGates, {}, nullptr, TakeSwitchList(0)},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_SWITCH, {34, 28}, {0, 7}},
    {place::OBJ_SAVE, {34, 30}},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room308Rows() { return kRows; }

void SetupRoom308() { BuildRoom(308, kRows); }
