// Room 309: the dark dead end behind room 308 that holds the VOID WING. A
// long-running switch opens the barrier of fifteen gates across row 22; six
// colour switches sharing one controller swap the two sets of a chain of six
// colour gates; a seal forbids dashing in the upper left.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kDown = 0;
constexpr int kColours = 0;

constexpr Tile kTanks[] = {{4, 35}, {11, 36}, {17, 37}, {23, 38}, {29, 39}, {35, 40}};
constexpr auto kBarrier = AlongRow<15>(21, 22);
constexpr Tile kColourSwitches[] = {{9, 5}, {12, 6}, {15, 7}, {18, 8}, {21, 9}, {24, 10}};
// A zig-zag path, then two staggered columns.
constexpr Tile kStrikeSwitches[] = {
    {6, 32},  {9, 31},  {12, 30}, {15, 29}, {18, 28}, {21, 27}, {24, 26}, {27, 25}, {30, 24},
    {33, 23}, {36, 22}, {33, 21}, {30, 20}, {27, 19}, {24, 18}, {21, 17}, {21, 18}, {18, 16},
    {18, 17}, {15, 15}, {15, 16}, {12, 14}, {12, 15}, {9, 13},  {6, 12},  {41, 6},  {45, 9},
    {41, 12}, {45, 15}, {41, 18}, {45, 21}, {41, 24}, {45, 27}, {41, 30}, {45, 33}, {41, 36},
};

// open state
constexpr Placement ColourGate(double x, double y, double openState) {
  return {place::OBJ_GATE2, {x, y}, place::ColourGate(kColours, openState)};
}

constexpr Placement kRows[] = {
    {place::OBJ_DARKZONE, kNoTile},
    // width, height in tiles
    {place::OBJ_DASHSEAL, {1, 8}, {18, 9}},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {43, 43}, {kDown, 308, 14, 26, 87, 1}},
    {place::EYE_TANK, kTanks},
    // orientation, dash-proof: facing each other across row 22
    {place::ENE_LASERLINER, {1, 22}, {1, 1}},
    {place::ENE_LASERLINER, {39, 22}, {3, 0}},
    // on-time, colour kind
    {place::OBJ_SWITCH, {3, 33}, {720, 6}, nullptr, JoinSwitchList(0)},
    {place::OBJ_GATE, kBarrier, {}, nullptr, TakeSwitchList(0)},
    // colour kinds of its two states
    {place::OBJ_SWITCH2_CTR, kNoTile, {3, 5}, nullptr, PassSlot(kColours)},
    {place::OBJ_SWITCH2, kColourSwitches, {Arg::Slot(kColours)}},
    ColourGate(6, 11, 0),
    ColourGate(9, 12, 1),
    ColourGate(12, 13, 0),
    ColourGate(15, 14, 1),
    ColourGate(18, 15, 0),
    ColourGate(21, 16, 1),
    {place::OBJ_SWITCH, kStrikeSwitches, {0, 7}},
    {place::ITEM_HOVER, {43, 38}},
};

}  // namespace

std::span<const Placement> Room309Rows() { return kRows; }

void SetupRoom309() { BuildRoom(309, kRows); }
