// Room 400: stage 4's way in from room 212, with doors on to rooms 401, 406
// and 412. Three colour switches sharing one controller swap two sets of
// colour gates (the long row 9 and the columns at x 5, 12, 17 and 45); a
// timed switch holds open the column of three gates at x 13.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr int kColours = 0;

constexpr Tile kLotuses[] = {{20, 4}, {32, 4}, {41, 4}};
constexpr Tile kColourSwitches[] = {{1, 15}, {16, 7}, {19, 15}};
constexpr auto kLongRow = AlongRow<27>(18, 9);
constexpr auto kGates = AlongColumn<3>(13, 14);
constexpr Tile kCandles[] = {{3, 3}, {13, 3}, {30, 13}, {31, 6}, {36, 4}};

// open state
constexpr Placement ColourGate(double x, double y, double openState) {
  return {place::OBJ_GATE2, {x, y}, place::ColourGate(kColours, openState)};
}

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {39, 16}, {kDown, 212, 24, 6, 46, 1}},
    {place::OBJ_DOOR, {15, 4}, {kUp, 412, 0, 16, 70, 1}},
    {place::OBJ_DOOR, {9, 4}, {kUp, 401, 1, 58, 69, 1}},
    {place::OBJ_DOOR, {43, 16}, {kDown, 406, 17, 3, 71, 1}},
    {place::ENE_LOTUS, kLotuses},
    // variant
    {place::ENE_SHIELD, {8, 8}, {1}},
    // colour kinds of its two states
    {place::OBJ_SWITCH2_CTR, kNoTile, {3, 5}, nullptr, PassSlot(kColours)},
    {place::OBJ_SWITCH2, kColourSwitches, {Arg::Slot(kColours)}},
    // The seven columns grow a row a pass, three passes.
    ColourGate(5, 10, 0),
    ColourGate(12, 2, 1),
    ColourGate(17, 10, 1),
    ColourGate(45, 2, 0),
    ColourGate(45, 6, 1),
    ColourGate(45, 10, 1),
    ColourGate(45, 14, 0),
    ColourGate(5, 11, 0),
    ColourGate(12, 3, 1),
    ColourGate(17, 11, 1),
    ColourGate(45, 3, 0),
    ColourGate(45, 7, 1),
    ColourGate(45, 11, 1),
    ColourGate(45, 15, 0),
    ColourGate(5, 12, 0),
    ColourGate(12, 4, 1),
    ColourGate(17, 12, 1),
    ColourGate(45, 4, 0),
    ColourGate(45, 8, 1),
    ColourGate(45, 12, 1),
    ColourGate(45, 16, 0),
    {place::OBJ_GATE2, kLongRow, place::ColourGate(kColours, 0)},
    // on-time, colour kind
    {place::OBJ_SWITCH, {48, 15}, {300, 6}, nullptr, JoinSwitchList(0)},
    {place::OBJ_GATE, kGates, {}, nullptr, TakeSwitchList(0)},
    {place::OBJ_CANDLE, kCandles},
};

}  // namespace

std::span<const Placement> Room400Rows() { return kRows; }

void SetupRoom400() { BuildRoom(400, kRows); }
