// Room 315: between rooms 302 and 303 and room 119 of stage 1. In stopped
// time its enemies and candles stand frozen where the moving ones would and
// its fire walls are gone.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr Condition kStopped = AllOf<Set(kSaveByteTimeStop)>;
constexpr Condition kRunning = AllOf<Clear(kSaveByteTimeStop)>;

constexpr double kUp = 1, kDown = 0;

constexpr Tile kLaserBoxes[] = {{8, 9}, {29, 9}};
constexpr Tile kDoppels[] = {{21, 18}, {39, 18}};
constexpr Tile kEye{11, 4};
constexpr Tile kCandles[] = {{8, 16}, {14, 16}, {18, 16}, {24, 16}, {35, 16}, {39, 16}, {43, 16}, {29, 5}};
constexpr Tile kFireWalls[] = {{14, 3}, {14, 4}, {14, 5}, {14, 6}, {14, 7}, {24, 7}, {35, 3}, {35, 4},
                               {35, 5}, {35, 6}, {35, 7}, {39, 7}, {39, 8}, {39, 9}, {39, 10}};
constexpr Tile kMarkers[] = {{1, 8}, {1, 11}, {1, 12}, {1, 15}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {3, 18}, {kDown, 302, 18, 15, 51, 1}},
    {place::OBJ_DOOR, {47, 7}, {kUp, 303, 13, 19, 54, 1}},
    {place::OBJ_DOOR, {48, 18}, {kUp, 119, 16, 11, 30, 1}},
    // Stopped time: the frozen copies.
    {place::ENE_LASERBOX_STOP, kLaserBoxes, {}, kStopped},
    {place::ENE_DOPPEL_STOP, kDoppels, {}, kStopped},
    // facing left
    {place::ENE_EYE_STOP, kEye, {0}, kStopped},
    {place::OBJ_CANDLE_STOP, kCandles, {}, kStopped},
    // Time running. Laser boxes: orientation, start timer, speed.
    {place::ENE_LASERBOX, kLaserBoxes, {0, 0, 1}, kRunning},
    {place::ENE_DOPPEL, kDoppels, {}, kRunning},
    {place::ENE_EYE, kEye, {0}, kRunning},
    {place::OBJ_CANDLE, kCandles, {}, kRunning},
    // orientation, variant
    {place::OBJ_FIREWALL, kFireWalls, {0, 0}, kRunning},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room315Rows() { return kRows; }

void SetupRoom315() { BuildRoom(315, kRows); }
