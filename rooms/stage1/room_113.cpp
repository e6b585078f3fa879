// Room 113: the switch puzzle. Sixteen timed switches in four colour groups
// open 65 gate tiles standing in 28 short walls; each wall listens to its own
// group's switches only, so a group's walls open together while any of its
// switches runs.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr double kUp = 1;
constexpr int kGroup1 = 0, kGroup2 = 1, kGroup3 = 2, kGroup4 = 3;
constexpr double kColour1 = 3, kColour2 = 5, kColour3 = 1, kColour4 = 6;

// Walls as consecutive gate tiles, in the order the room makes them.
constexpr Tile kWalls1[] = {{10, 4},  {10, 5},  {10, 6}, {24, 12}, {24, 13}, {34, 6},  {34, 18}, {34, 19},
                            {38, 12}, {38, 13}, {0, 4},  {0, 5},   {0, 6},   {34, 12}, {34, 13}};
constexpr Tile kWalls2[] = {{8, 8},   {8, 9},   {8, 10}, {14, 4}, {14, 5}, {14, 6}, {24, 15}, {24, 16},
                            {28, 12}, {28, 13}, {34, 4}, {34, 5}, {38, 6}, {0, 12}, {0, 13}};
constexpr Tile kWalls3[] = {{4, 8},   {4, 9},  {4, 10}, {4, 12},  {4, 13},  {8, 18}, {8, 19},  {12, 4}, {12, 5},
                            {12, 6},  {28, 4}, {28, 5}, {28, 6},  {34, 8},  {34, 9}, {34, 10}, {38, 8}, {38, 9},
                            {38, 10}, {38, 4}, {38, 5}, {38, 18}, {38, 19}, {0, 15}, {0, 16}};
constexpr Tile kWalls4[] = {{18, 4},  {18, 5},  {18, 6},  {14, 18}, {14, 19},
                            {18, 18}, {18, 19}, {15, 15}, {16, 15}, {17, 15}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {16, 10}, {kUp, 109, 38, 6, 26, 1}},
    // on-time, colour kind
    {place::OBJ_SWITCH, {6, 12}, {120, kColour1}, nullptr, JoinSwitchList(kGroup1)},
    {place::OBJ_SWITCH, {21, 19}, {240, kColour1}, nullptr, JoinSwitchList(kGroup1)},
    {place::OBJ_SWITCH, {41, 12}, {120, kColour1}, nullptr, JoinSwitchList(kGroup1)},
    {place::OBJ_SWITCH, {31, 5}, {240, kColour1}, nullptr, JoinSwitchList(kGroup1)},
    {place::OBJ_GATE, kWalls1, {}, nullptr, TakeSwitchList(kGroup1)},
    {place::OBJ_SWITCH, {11, 19}, {240, kColour2}, nullptr, JoinSwitchList(kGroup2)},
    {place::OBJ_SWITCH, {20, 15}, {300, kColour2}, nullptr, JoinSwitchList(kGroup2)},
    {place::OBJ_SWITCH, {26, 12}, {180, kColour2}, nullptr, JoinSwitchList(kGroup2)},
    {place::OBJ_SWITCH, {41, 5}, {300, kColour2}, nullptr, JoinSwitchList(kGroup2)},
    {place::OBJ_GATE, kWalls2, {}, nullptr, TakeSwitchList(kGroup2)},
    {place::OBJ_SWITCH, {2, 5}, {60, kColour3}, nullptr, JoinSwitchList(kGroup3)},
    {place::OBJ_SWITCH, {2, 12}, {360, kColour3}, nullptr, JoinSwitchList(kGroup3)},
    {place::OBJ_SWITCH, {12, 15}, {360, kColour3}, nullptr, JoinSwitchList(kGroup3)},
    {place::OBJ_SWITCH, {13, 19}, {180, kColour3}, nullptr, JoinSwitchList(kGroup3)},
    {place::OBJ_SWITCH, {36, 9}, {360, kColour3}, nullptr, JoinSwitchList(kGroup3)},
    {place::OBJ_SWITCH, {36, 19}, {60, kColour3}, nullptr, JoinSwitchList(kGroup3)},
    {place::OBJ_GATE, kWalls3, {}, nullptr, TakeSwitchList(kGroup3)},
    {place::OBJ_SWITCH, {16, 5}, {360, kColour4}, nullptr, JoinSwitchList(kGroup4)},
    {place::OBJ_SWITCH, {16, 19}, {360, kColour4}, nullptr, JoinSwitchList(kGroup4)},
    {place::OBJ_GATE, kWalls4, {}, nullptr, TakeSwitchList(kGroup4)},
    {place::ITEM_SEIN, {16, 16}, {9}},
};

}  // namespace

std::span<const Placement> Room113Rows() { return kRows; }

void SetupRoom113() { BuildRoom(113, kRows); }
