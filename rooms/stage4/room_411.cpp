// Room 411: a colour-switch puzzle in two parts below room 410, each with
// its own controller: three switches of the first and one of the second
// swap their columns of colour gates. Two seals forbid dashing around the
// LIFE extension.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

constexpr double kUp = 1;
constexpr int kLower = 0, kUpper = 1;
constexpr int32_t kLife = 5;

constexpr Tile kLowerSwitches[] = {{32, 19}, {25, 19}, {18, 19}};
constexpr auto kLowerRight = AlongColumn<5>(28, 14);
constexpr auto kLowerMiddle = AlongColumn<5>(21, 14);
constexpr auto kLowerLeft = AlongColumn<3>(12, 16);
constexpr auto kUpperLeft = AlongColumn<5>(20, 2);
constexpr auto kUpperRight = AlongColumn<5>(32, 8);
constexpr Tile kCandles[] = {{9, 23}, {26, 23}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {4, 24}, {kUp, 410, 30, 35, 66, 1}},
    {place::ENE_LOTUS, {4, 15}},
    // on-time, colour kind
    {place::OBJ_SWITCH, {25, 11}, {0, 7}},
    // colour kinds of its two states
    {place::OBJ_SWITCH2_CTR, kNoTile, {5, 3}, nullptr, PassSlot(kLower)},
    {place::OBJ_SWITCH2, kLowerSwitches, {Arg::Slot(kLower)}},
    {place::OBJ_GATE2, kLowerRight, place::ColourGate(kLower, 0)},
    {place::OBJ_GATE2, kLowerMiddle, place::ColourGate(kLower, 1)},
    {place::OBJ_GATE2, kLowerLeft, place::ColourGate(kLower, 0)},
    {place::OBJ_SWITCH2_CTR, kNoTile, {2, 1}, nullptr, PassSlot(kUpper)},
    {place::OBJ_SWITCH2, {10, 6}, {Arg::Slot(kUpper)}},
    {place::OBJ_GATE2, kUpperLeft, place::ColourGate(kUpper, 0)},
    {place::OBJ_GATE2, kUpperRight, place::ColourGate(kUpper, 1)},
    // width, height in tiles
    {place::OBJ_DASHSEAL, {9, 12}, {7, 13}},
    {place::OBJ_DASHSEAL, {16, 14}, {20, 11}},
    {place::ITEM_LIFE, {10, 14}, {kLife}},
    {place::OBJ_CANDLE, kCandles},
};

}  // namespace

std::span<const Placement> Room411Rows() { return kRows; }

void SetupRoom411() { BuildRoom(411, kRows); }
