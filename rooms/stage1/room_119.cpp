// Room 119: between hub room 100, room 315 and the paks' dead end 116. Two
// warps carry the player within the room while the warp switch of room 304
// is off; three timed switches each open their own gates. In stopped time
// the room is frozen: no warps, switches or gates, and the way to 116 shut.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr Condition kStopped = AllOf<Set(kSaveByteTimeStop)>;
constexpr Condition kRunning = AllOf<Clear(kSaveByteTimeStop)>;

constexpr double kUp = 1, kDown = 0;
constexpr double kWarpTouchScale = 60;

constexpr Tile kTanks[] = {{16, 5}, {28, 5}};
constexpr Tile kCandles[] = {{13, 30}, {19, 30}, {31, 30}, {20, 10}, {12, 10}};
constexpr Tile kGatesOfFirstSwitch[] = {{35, 25}, {36, 25}};
constexpr Tile kGatesOfSecondSwitch[] = {{35, 17}, {36, 17}};
constexpr Tile kGatesOfThirdSwitch[] = {{0, 13}, {0, 14}, {0, 15}, {0, 16}};
constexpr Tile kZondeMarks[] = {{5, 29}, {6, 29}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {16, 11}, {kDown, 315, 48, 18, 30, 1}},
    {place::OBJ_DOOR, {2, 16}, {kDown, 116, 27, 7, 28, Arg::When(kRunning)}},
    {place::OBJ_DOOR, {16, 32}, {kUp, 100, 1, 47, 3, 1}},
    // room, destination tile, sealed, touch scale; the seal is the warp
    // switch's byte as it stands at the entry.
    {place::OBJ_WARP, {26, 31}, {119, 16, 15, Arg::SaveByte(kSaveByteWarpSwitchOn), kWarpTouchScale}, kRunning},
    {place::OBJ_WARP, {31, 4}, {119, 3, 11, Arg::SaveByte(kSaveByteWarpSwitchOn), kWarpTouchScale}, kRunning},
    {place::ENE_EYE, {15, 19}, {0}, kRunning},
    {place::ENE_EYE_STOP, {15, 19}, {0}, kStopped},
    {place::EYE_TANK, kTanks, {}, kRunning},
    {place::EYE_TANK_STOP, kTanks, {}, kStopped},
    {place::ENE_PAK, {3, 7}, {}, kRunning},
    {place::ENE_PAK_STOP, {3, 7}, {}, kStopped},
    {place::OBJ_CANDLE, kCandles, {}, kRunning},
    {place::OBJ_CANDLE_STOP, kCandles, {}, kStopped},
    // on-time, colour kind; each switch opens only the gates after it.
    {place::OBJ_SWITCH, {2, 19}, {180, 3}, kRunning, JoinSwitchList(0)},
    {place::OBJ_GATE, kGatesOfFirstSwitch, {}, kRunning, TakeSwitchList(0)},
    {place::OBJ_SWITCH, {2, 23}, {240, 5}, kRunning, JoinSwitchList(1)},
    {place::OBJ_GATE, kGatesOfSecondSwitch, {}, kRunning, TakeSwitchList(1)},
    {place::OBJ_SWITCH, {2, 27}, {240, 6}, kRunning, JoinSwitchList(2)},
    {place::OBJ_GATE, kGatesOfThirdSwitch, {}, kRunning, TakeSwitchList(2)},
    {place::OBJ_ZONDECURSOR, kZondeMarks},
};

}  // namespace

std::span<const Placement> Room119Rows() { return kRows; }

void SetupRoom119() { BuildRoom(119, kRows); }
