// Room 521: the last room of the escape route, out to room 106 of stage 1.
// Three colour switches of two states each swap their gates round the exit.
// The way back to room 520 is shut. The room makes its collapse also when
// entered from room 106 outside a collapse: then nothing counts down.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/escape_route.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
// Slot groups of the three controllers.
constexpr int kFirst = 1, kSecond = 2, kThird = 3;

constexpr Placement Gate(double x, double y, int controller, double openState) {
  return {place::OBJ_GATE2, {x, y}, {Arg::Slot(controller), openState}};
}

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {36, 23}, {kUp, 520, 15, 4, 120, 0}},
    {place::OBJ_DOOR, {39, 5}, {kDown, 106, 53, 12, 121, 1}},
    stage5::kEscapeCollapse,
    // colour kinds of the two states
    {place::OBJ_SWITCH2_CTR, kNoTile, {0, 5}, nullptr, PassSlot(kFirst)},
    {place::OBJ_SWITCH2, {24, 11}, {Arg::Slot(kFirst)}},
    // controller, open state
    Gate(40, 7, kFirst, 0),
    Gate(40, 10, kFirst, 1),
    Gate(0, 7, kFirst, 0),
    Gate(2, 7, kFirst, 1),
    Gate(4, 7, kFirst, 0),
    Gate(6, 8, kFirst, 1),
    Gate(6, 9, kFirst, 0),
    {place::OBJ_SWITCH2_CTR, kNoTile, {2, 1}, nullptr, PassSlot(kSecond)},
    {place::OBJ_SWITCH2, {31, 10}, {Arg::Slot(kSecond)}},
    Gate(40, 8, kSecond, 0),
    Gate(40, 9, kSecond, 1),
    Gate(0, 8, kSecond, 0),
    Gate(2, 6, kSecond, 1),
    Gate(2, 9, kSecond, 0),
    Gate(4, 8, kSecond, 1),
    Gate(6, 6, kSecond, 1),
    Gate(6, 7, kSecond, 0),
    {place::OBJ_SWITCH2_CTR, kNoTile, {4, 3}, nullptr, PassSlot(kThird)},
    {place::OBJ_SWITCH2, {38, 9}, {Arg::Slot(kThird)}},
    Gate(0, 6, kThird, 1),
    Gate(0, 9, kThird, 0),
    Gate(2, 8, kThird, 1),
    Gate(4, 6, kThird, 0),
    Gate(4, 9, kThird, 1),
};

}  // namespace

std::span<const Placement> Room521Rows() { return kRows; }

void SetupRoom521() { BuildRoom(521, kRows); }
