// Room 516: the switch columns and the save point. Nine timed switches each
// open the six gates of the column after them; a tenth holds a barrier of
// three gates by the lower door. Laser boxes patrol two rows, epitaphs stand
// on another, and a seal forbids dashing over the middle of the columns.
#include <array>
#include <cstddef>

#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kUp = 1;
constexpr int kSwitch = 0;

// Two boxes in a row, 470 pixels apart: x 13 and 24.75, or x 1 and -10.75
// (left of the seam).
constexpr Tile kRightPair6[] = {{13, 6}, {13 + 470.0 / 40, 6}};
constexpr Tile kLeftPair6[] = {{1, 6}, {1 - 470.0 / 40, 6}};
constexpr Tile kRightPair16[] = {{13, 16}, {13 + 470.0 / 40, 16}};
constexpr Tile kLeftPair16[] = {{1, 16}, {1 - 470.0 / 40, 16}};
constexpr Tile kEpitaphs[] = {{16, 36}, {21, 36}, {26, 36}, {31, 36}};
constexpr auto kBarrier = AlongColumn<3>(13, 38);

constexpr auto kStart = std::to_array<Placement>({
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {8, 4}, {kUp, 515, 1, 94, 114, 1}},
    {place::OBJ_DOOR, {8, 40}, {kUp, 511, 51, 24, 110, 1}},
    // direction, first frame count, speed
    {place::ENE_LASERBOX, kRightPair6, {0, 0, 1}},
    {place::ENE_LASERBOX, kLeftPair6, {0, 0, -1}},
    {place::ENE_LASERBOX, kRightPair16, {2, 0, -1}},
    {place::ENE_LASERBOX, kLeftPair16, {2, 0, 1}},
    {place::ENE_EPITAPH, kEpitaphs},
    // width, height in tiles
    {place::OBJ_DASHSEAL, {17, 18}, {15, 11}},
});

// Nine passes, s = 16, 18, ..., 32: the switch at (s, 24) alone in its list,
// then the six gates of column s + 1, rows 18-20 and 26-28 by turns.
constexpr double kPassRows[] = {18, 26, 19, 27, 20, 28};
constexpr Placement Pass(size_t n) {
  const double s = 16 + 2 * static_cast<double>(n / 7);
  // on-time, colour kind
  if (n % 7 == 0) return {place::OBJ_SWITCH, {s, 24}, {180, 3}, nullptr, StartSwitchList(kSwitch)};
  return {place::OBJ_GATE, {s + 1, kPassRows[n % 7 - 1]}, {}, nullptr, TakeSwitchList(kSwitch)};
}

constexpr auto kEnd = std::to_array<Placement>({
    {place::OBJ_SWITCH, {23.5, 31}, {360, 6}, nullptr, StartSwitchList(kSwitch)},
    {place::OBJ_GATE, kBarrier, {}, nullptr, TakeSwitchList(kSwitch)},
    {place::OBJ_SAVE, {15, 4}},
});

constexpr auto kRows = JoinRows(kStart, RowsBy<63>(Pass), kEnd);

}  // namespace

std::span<const Placement> Room516Rows() { return kRows; }

void SetupRoom516() { BuildRoom(516, kRows); }
