// Room 102: before the observer's room 103. Its door to 103 stays shut in
// the sealed collapse until the player holds the eleven segments and has
// heard the observer's conversation 96; stopped time opens it too.
#include "rooms/stage1/room_102.h"

#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr Condition kStopped = AllOf<Set(kSaveByteTimeStop)>;
constexpr Condition kRunning = AllOf<Clear(kSaveByteTimeStop)>;
constexpr Condition kPuzzleShown = AllOf<Clear(kSaveByteCollapseActive), Clear(kSaveByteTimeStop)>;
constexpr Condition kOpenTo104 = Not<AllOf<Set(kSaveByteCollapseSealed), Clear(kSaveByteTimeStop)>>;
constexpr Condition kOpenTo115 = AllOf<Clear(kSaveByteCollapseSealed)>;
constexpr double kUp = 1, kDown = 0;
// Set by the observer once its conversation 96 has been heard.
constexpr int kSaveByteObserverTalk96Heard = 151;

constexpr Tile kCandles[] = {{22, 16}, {34, 7}, {55, 16}, {39, 18}, {13, 3}, {1, 3}, {67, 3}, {49, 3}};
constexpr Tile kMarkers[] = {{25, 5}, {25, 6}, {25, 7}, {31, 6}};
constexpr Tile kGates[] = {{25, 17}, {25, 18}, {25, 19}};
constexpr Tile kFireWalls[] = {{12, 7}, {12, 8}, {12, 9}};

// The eyes' tiles and facings, the same frozen and running.
constexpr Tile kEyesRight[] = {{55, 3}, {33, 7}};
constexpr Tile kEyesLeft[] = {{36, 18}, {36, 14}, {36, 11}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {11, 21}, {kDown, 100, 62, 47, 1, 1}},
    {place::OBJ_DOOR, {65, 15}, {kUp, 104, 50, 21, 7, Arg::When(kOpenTo104)}},
    {place::OBJ_DOOR, {28, 8}, {kDown, 103, 0, 22, 6, Arg::When(DoorTo103Opens)}},
    {place::OBJ_DOOR, {65, 8}, {kUp, 115, 40, 8, 8, Arg::When(kOpenTo115)}},
    // Stopped time.
    {place::ENE_EYE_STOP, kEyesRight[0], {0}, kStopped},
    {place::ENE_EYE_STOP, kEyesLeft, {1}, kStopped},
    {place::ENE_EYE_STOP, kEyesRight[1], {0}, kStopped},
    {place::OBJ_FLOOR, {49, 16}, {0.0, 0.0, 2, 1, 4}, kStopped},
    {place::OBJ_CANDLE_STOP, kCandles, {}, kStopped},
    {place::OBJ_ZONDECURSOR, kMarkers, {}, kStopped},
    // Time running.
    {place::ENE_EYE, kEyesRight[0], {0}, kRunning},
    {place::ENE_EYE, kEyesLeft, {1}, kRunning},
    {place::ENE_EYE, kEyesRight[1], {0}, kRunning},
    {place::OBJ_SWITCH, {2, 13}, {420, 6}, kPuzzleShown, JoinSwitchList(0)},
    {place::OBJ_SWITCH, {39, 14}, {180, 6}, kPuzzleShown, JoinSwitchList(0)},
    {place::OBJ_GATE, kGates, {}, kPuzzleShown, TakeSwitchList(0)},
    {place::OBJ_FIREWALL, kFireWalls, {0, 0}, kPuzzleShown},
    {place::OBJ_FLOOR, {49, 16}, {1.0, 0.0, 2, 1, 4}, kRunning},
    {place::OBJ_CANDLE, kCandles, {}, kRunning},
    {place::OBJ_ZONDECURSOR, kMarkers, {}, kRunning},
    {place::OBJ_ZONDECURSOR, {56, 8}},
};

}  // namespace

bool DoorTo103Opens() {
  if (SaveData.byte(kSaveByteCollapseSealed) == 0 || SaveData.byte(kSaveByteTimeStop) != 0) return true;
  // The segments 35-42 and 44-46; segment 43 does not count.
  constexpr int kSegments[] = {35, 36, 37, 38, 39, 40, 41, 42, 44, 45, 46};
  for (const int segment : kSegments)
    if (SaveData.pickupTaken[segment] == 0) return false;
  return SaveData.byte(kSaveByteObserverTalk96Heard) != 0;
}

std::span<const Placement> Room102Rows() { return kRows; }

void SetupRoom102() { BuildRoom(102, kRows); }
