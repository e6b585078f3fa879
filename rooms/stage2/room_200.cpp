// Room 200: the first room of stage 2, entered from room 107. Two switches
// hold the three gates of its upper passage open between them.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;

constexpr Tile kPaks[] = {{9, 17}, {21, 9}, {12, 6}, {40, 16}};
constexpr Tile kGates[] = {{10, 5}, {10, 6}, {10, 7}};
constexpr Tile kCandles[] = {{4, 19}, {24, 16}, {24, 26}, {34, 26}, {11, 26}, {32, 41}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {39, 22}, {kDown, 107, 10, 5, 21, 1}},
    {place::OBJ_DOOR, {26, 7}, {kUp, 201, 22, 36, 31, 1}},
    {place::OBJ_DOOR, {35, 43}, {kDown, 208, 5, 7, 32, 1}},
    {place::ENE_PAK, kPaks},
    {place::ENE_EYE, {13, 10}, {0}},
    {place::EYE_TANK, {22, 17}},
    // orientation, speed
    {place::ENE_GATEFIRE, {37, 6}, {1, 1.0}},
    // on-time, colour kind
    {place::OBJ_SWITCH, {0, 11}, {600, 6}, nullptr, JoinSwitchList(0)},
    {place::OBJ_SWITCH, {30, 6}, {240, 6}, nullptr, JoinSwitchList(0)},
    {place::OBJ_GATE, kGates, {}, nullptr, TakeSwitchList(0)},
    // vx, vy, width, repeat, chip mask
    {place::OBJ_FLOOR, {27, 28}, {0.0, 1.0, 1, 1, 4}},
    {place::ENE_ELELINER, {33, 40}},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_SAVE, {31, 13}},
};

}  // namespace

std::span<const Placement> Room200Rows() { return kRows; }

void SetupRoom200() { BuildRoom(200, kRows); }
