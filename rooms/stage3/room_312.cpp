// Room 312: three tiers of gates between room 319 and room 106 of stage 1.
// Each tier opens while any of its own three switches runs: 60 frames on
// the lowest tier, 120 on the two above.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kUp = 1;
constexpr int kLowTier = 0, kMiddleTier = 1, kHighTier = 2;

constexpr Tile kShadows[] = {{8, 27}, {17, 27}, {26, 27}};
constexpr Tile kPaks[] = {{7, 17}, {16, 17}, {25, 17}, {13, 6}, {22, 6}};
constexpr Tile kDarkEyes[] = {{15, 11}, {24, 11}};
constexpr Tile kLowSwitches[] = {{6, 17}, {15, 17}, {24, 17}};
constexpr Tile kLowGates[] = {{8, 22}, {17, 22}, {26, 22}};
constexpr Tile kMiddleSwitches[] = {{11, 8}, {20, 8}, {28, 8}};
constexpr Tile kMiddleGates[] = {{8, 15}, {17, 15}, {26, 15}};
constexpr Tile kHighSwitches[] = {{6, 3}, {15, 3}, {24, 3}};
constexpr Tile kHighGates[] = {{10, 7}, {19, 7}, {28, 7}};
constexpr Tile kCandles[] = {{3, 25}, {34, 25}, {33, 9}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {1, 27}, {kUp, 319, 33, 27, 97, 1}},
    {place::OBJ_DOOR, {33, 6}, {kUp, 106, 3, 27, 15, 1}},
    {place::ENE_SHADOW, kShadows},
    {place::ENE_PAK, kPaks},
    // facing left
    {place::ENE_DARKEYE, kDarkEyes, {0}},
    // on-time, colour kind
    {place::OBJ_SWITCH, kLowSwitches, {60, 6}, nullptr, JoinSwitchList(kLowTier)},
    {place::OBJ_GATE, kLowGates, {}, nullptr, TakeSwitchList(kLowTier)},
    {place::OBJ_SWITCH, kMiddleSwitches, {120, 3}, nullptr, JoinSwitchList(kMiddleTier)},
    {place::OBJ_GATE, kMiddleGates, {}, nullptr, TakeSwitchList(kMiddleTier)},
    {place::OBJ_SWITCH, kHighSwitches, {120, 5}, nullptr, JoinSwitchList(kHighTier)},
    {place::OBJ_GATE, kHighGates, {}, nullptr, TakeSwitchList(kHighTier)},
    {place::OBJ_CANDLE, kCandles},
};

}  // namespace

std::span<const Placement> Room312Rows() { return kRows; }

void SetupRoom312() { BuildRoom(312, kRows); }
