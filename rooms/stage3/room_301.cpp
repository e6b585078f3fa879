// Room 301: the crossing below room 302, with doors back to room 300 and
// on to rooms 302 and 306. Two timed switches hold open, together, the
// column of five gates in front of the RECONSTRUCTOR.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr double kUpright = 0, kLying = 1;

constexpr Tile kEpitaphs[] = {{37, 20}, {13, 21}, {8, 16}};
constexpr Tile kDoppels[] = {{13, 31}, {1, 11}};
constexpr Tile kUprightWalls[] = {{30, 10}, {30, 11}, {30, 12}, {30, 13}, {25, 21}};
constexpr auto kLyingWalls = AlongRow<3>(2, 21);
constexpr auto kRightWalls = AlongColumn<3>(45, 22);
constexpr auto kGates = AlongColumn<5>(5, 13);

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {42, 28}, {kDown, 300, 2, 33, 47, 1}},
    {place::OBJ_DOOR, {45, 16}, {kUp, 302, 41, 27, 49, 1}},
    {place::OBJ_DOOR, {37, 24}, {kDown, 306, 8, 34, 50, 1}},
    // facing left
    {place::ENE_EYE, {22, 24}, {0}},
    {place::ENE_EPITAPH, kEpitaphs},
    {place::ENE_PAK, {40, 11}},
    {place::ENE_DOPPEL, kDoppels},
    // orientation, variant
    {place::OBJ_FIREWALL, kUprightWalls, {kUpright, 0}},
    {place::OBJ_FIREWALL, kLyingWalls, {kLying, 0}},
    {place::OBJ_FIREWALL, kRightWalls, {kUpright, 0}},
    // on-time, colour kind: the gates stay open while the two timers together
    // run
    {place::OBJ_SWITCH, {1, 3}, {240, 6}, nullptr, JoinSwitchList(0)},
    {place::OBJ_SWITCH, {2, 14}, {180, 6}, nullptr, JoinSwitchList(0)},
    {place::OBJ_GATE, kGates, {}, nullptr, TakeSwitchList(0)},
    {place::ENE_ELELINER, {34, 26}},
    {place::OBJ_SAVE, {13, 27}},
    {place::ITEM_RECOVER, {7, 4}},
};

}  // namespace

std::span<const Placement> Room301Rows() { return kRows; }

void SetupRoom301() { BuildRoom(301, kRows); }
