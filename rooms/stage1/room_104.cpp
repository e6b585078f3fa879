// Room 104: between rooms 102, 105 and 107, four eyes and three candles. Its
// onward doors stay shut while the collapse is sealed, stopped time
// included.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr Condition kStopped = AllOf<Set(kSaveByteTimeStop)>;
constexpr Condition kRunning = AllOf<Clear(kSaveByteTimeStop)>;
constexpr Condition kNotSealed = AllOf<Clear(kSaveByteCollapseSealed)>;
constexpr double kUp = 1, kDown = 0;

constexpr Tile kEyesLeft[] = {{27, 16}, {27, 20}};
constexpr Tile kCandles[] = {{47, 14}, {52, 14}, {7, 8}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {50, 21}, {kDown, 102, 65, 15, 7, 1}},
    {place::OBJ_DOOR, {3, 21}, {kUp, 105, 38, 18, 9, Arg::When(kNotSealed)}},
    {place::OBJ_DOOR, {3, 11}, {kDown, 107, 1, 21, 10, Arg::When(kNotSealed)}},
    // Stopped time.
    {place::ENE_EYE_STOP, {33, 6}, {0}, kStopped},
    {place::ENE_EYE_STOP, kEyesLeft, {1}, kStopped},
    {place::ENE_EYE_STOP, {2, 16}, {0}, kStopped},
    {place::OBJ_CANDLE_STOP, kCandles, {}, kStopped},
    // Time running.
    {place::ENE_EYE, {33, 6}, {0}, kRunning},
    {place::ENE_EYE, kEyesLeft, {1}, kRunning},
    {place::ENE_EYE, {2, 16}, {0}, kRunning},
    {place::OBJ_CANDLE, kCandles, {}, kRunning},
};

}  // namespace

std::span<const Placement> Room104Rows() { return kRows; }

void SetupRoom104() { BuildRoom(104, kRows); }
