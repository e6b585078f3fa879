// Room 318: a dark room with the plasma weapon, joined to rooms 101, 310 and
// 314. Paks and epitaphs guard it; its four rows of switches at the sides
// only take a strike.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;

constexpr Tile kLeftPaks[] = {{0, 10}, {2, 10}};
constexpr Tile kPaks[] = {{13, 19}, {16, 19}, {19, 19}, {44, 10}, {46, 10}};
constexpr Tile kCandles[] = {{2, 4},   {14, 13}, {17, 8},  {21, 15}, {22, 4},
                             {22, 10}, {24, 10}, {25, 15}, {27, 5},  {45, 4}};
constexpr auto kSwitches = Join(AlongRow<4>(0, 13), AlongRow<8>(0, 17), AlongRow<5>(43, 13), AlongRow<5>(42, 17));

constexpr Placement kRows[] = {
    {place::OBJ_DARKZONE, kNoTile},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {29, 7}, {kDown, 101, 20, 10, 5, 1}},
    {place::OBJ_DOOR, {23, 16}, {kUp, 310, 38, 36, 91, 1}},
    {place::OBJ_DOOR, {43, 21}, {kDown, 314, 6, 9, 98, 1}},
    {place::ENE_PAK, kLeftPaks},
    {place::ENE_EPITAPH, {3, 21}},
    {place::ENE_PAK, kPaks},
    {place::ENE_EPITAPH, {46, 21}},
    {place::OBJ_CANDLE, kCandles},
    // on-time, colour kind
    {place::OBJ_SWITCH, kSwitches, {0, 7}},
    // orientation, segments, always on
    {place::OBJ_ELEWALL, {26, 5}, {0, 4, 0}},
    {place::OBJ_ELEWALL, {20, 9}, {0, 6, 1}},
    {place::ITEM_PLASMA, {23, 11}},
};

}  // namespace

std::span<const Placement> Room318Rows() { return kRows; }

void SetupRoom318() { BuildRoom(318, kRows); }
