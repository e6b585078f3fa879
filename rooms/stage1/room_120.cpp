// Room 120: between hub room 100, room 300 and the clock room 117, fenced by
// seven laser liners. In stopped time the liners stand idle, the eyes and
// candles are frozen, no switch or gate is made and the way to 300 is shut.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr Condition kStopped = AllOf<Set(kSaveByteTimeStop)>;
constexpr Condition kRunning = AllOf<Clear(kSaveByteTimeStop)>;

constexpr double kUp = 1, kDown = 0;
constexpr double kDashProof = 1;
// The way each fence runs.
constexpr double kTowardPlusY = 0, kTowardPlusX = 1, kTowardMinusX = 3;

constexpr Tile kCandles[] = {{3, 6}, {6, 21}, {14, 18}, {28, 13}, {36, 20}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {28, 22}, {kDown, 300, 2, 6, 73, Arg::When(kRunning)}},
    {place::OBJ_DOOR, {25, 6}, {kUp, 100, 25, 24, 4, 1}},
    {place::OBJ_DOOR, {16, 13}, {kUp, 117, -0.5, 12, 123, 1}},
    {place::ENE_LASERLINER, {6, 3}, {kTowardPlusY, kDashProof}},
    {place::ENE_LASERLINER, {9, 10}, {kTowardPlusX, kDashProof}},
    {place::ENE_LASERLINER, {12, 14}, {kTowardMinusX, kDashProof}},
    {place::ENE_LASERLINER, {19, 7}, {kTowardMinusX, kDashProof}},
    {place::ENE_LASERLINER, {21, 14}, {kTowardPlusX, kDashProof}},
    {place::ENE_LASERLINER, {22, 18}, {kTowardMinusX, kDashProof}},
    {place::ENE_LASERLINER, {29, 8}, {kTowardPlusY, kDashProof}},
    // facing left
    {place::ENE_EYE, {19, 5}, {0}, kRunning},
    {place::ENE_EYE_STOP, {19, 5}, {0}, kStopped},
    {place::ENE_EYE, {26, 10}, {1}, kRunning},
    {place::ENE_EYE_STOP, {26, 10}, {1}, kStopped},
    {place::ENE_EYE, {17, 18}, {0}, kRunning},
    {place::ENE_EYE_STOP, {17, 18}, {0}, kStopped},
    {place::OBJ_CANDLE, kCandles, {}, kRunning},
    {place::OBJ_CANDLE_STOP, kCandles, {}, kStopped},
    // on-time, colour kind
    {place::OBJ_SWITCH, {30, 5}, {480, 6}, kRunning, JoinSwitchList(0)},
    {place::OBJ_GATE, {13, 4}, {}, kRunning, TakeSwitchList(0)},
};

}  // namespace

std::span<const Placement> Room120Rows() { return kRows; }

void SetupRoom120() { BuildRoom(120, kRows); }
