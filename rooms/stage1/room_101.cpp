// Room 101: beside room 100, with a door on to stage 3, the LIFE pickup 0
// and the sliding pickup. In stopped time the fire walls of column 25 are
// gone and the candles stand frozen.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr Condition kStopped = AllOf<Set(kSaveByteTimeStop)>;
constexpr Condition kRunning = AllOf<Clear(kSaveByteTimeStop)>;
constexpr double kUp = 1;

constexpr Tile kCandles[] = {{7, 9},   {11, 9}, {78, 26}, {73, 21}, {68, 16}, {63, 11},
                             {53, 34}, {0, 31}, {38, 24}, {44, 24}, {48, 4},  {32, 4}};
// From the lowest row upward.
constexpr Tile kFireWalls[] = {{25, 6}, {25, 5}, {25, 4}, {25, 3}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {76, 11}, {kUp, 100, 34, 41, 0, 1}},
    {place::OBJ_DOOR, {20, 10}, {kUp, 318, 29, 7, 5, 1}},
    {place::ITEM_LIFE, {17, 5}, {0}},
    {place::ITEM_SLIDING, {54, 36}},
    {place::OBJ_CANDLE_STOP, kCandles, {}, kStopped},
    {place::OBJ_FIREWALL, kFireWalls, {0, 0}, kRunning},
    {place::OBJ_CANDLE, kCandles, {}, kRunning},
};

}  // namespace

std::span<const Placement> Room101Rows() { return kRows; }

void SetupRoom101() { BuildRoom(101, kRows); }
