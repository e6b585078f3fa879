// Room 507: the warp maze. A grid maze of fifteen warps whose one way on is
// chosen by the tile the player arrived on, a border maze of seven warps
// with fixed ends, one colour switch cycling a controller of eight states
// through the room's colour gates, dead switches and an obelisk.
#include <array>
#include <cmath>

#include "core/world/room_change.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/colour_gates.h"
#include "rooms/stage5/room_rows.h"

namespace {

using stage5::GateLine;
using stage5::GateLineRows;

constexpr double kDown = 0, kUp = 1;
constexpr double kWarpSize = 20;
constexpr int kColours = 0;
constexpr bool kAcrossShaft = true, kAcrossCorridor = false;

// The grid maze's chain: arriving on the n-th tile makes the warp there
// closed and one other warp lead on to the next tile; 0 for any other tile
// (a door, or a warp of room 506).
constexpr Tile kChain[] = {{45, 35}, {37, 2}, {4, 10}, {45, 10}, {37, 27}, {12, 43}};

int ArrivalNumber() {
  const double column = std::floor(ROOM_CHANGE.x / 40);
  const double row = std::floor(ROOM_CHANGE.y / 40);
  for (int n = 0; n < static_cast<int>(std::size(kChain)); ++n)
    if (kChain[n].x == column && kChain[n].y == row) return n + 1;
  return 0;
}
template <int N>
bool ArrivedAs() {
  return ArrivalNumber() == N;
}

// closed: Arg::When(the arrival that closes it), or 0.
constexpr Placement Back(double x, double y, Arg closed = 0, Condition when = nullptr) {
  return {place::OBJ_WARP, {x, y}, {506, 4, 35, closed, kWarpSize}, when};
}
constexpr Placement On(double x, double y, Tile to, Condition when = nullptr) {
  return {place::OBJ_WARP, {x, y}, {507, to.x, to.y, 0, kWarpSize}, when};
}
constexpr Placement Border(double x, double y) { return {place::OBJ_WARP, {x, y}, {506, 17, 41.5, 0, kWarpSize}}; }

constexpr auto kWarps = std::to_array<Placement>({
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {4, 37}, {kUp, 511, 21, 30, 104, 1}},
    {place::OBJ_DOOR, {42, 44}, {kUp, 506, 42, 44, 103, 1}},
    // The grid maze: room, destination tile, closed, size.
    Back(4, 10, Arg::When(ArrivedAs<3>)),
    Back(12, 2),
    On(20, 10, {45, 10}, ArrivedAs<3>),
    Back(20, 10, 0, Not<ArrivedAs<3>>),
    Back(12, 18),
    Back(45, 10, Arg::When(ArrivedAs<4>)),
    On(37, 2, {37, 27}, ArrivedAs<4>),
    Back(37, 2, Arg::When(ArrivedAs<2>), Not<ArrivedAs<4>>),
    On(29, 10, {4, 10}, ArrivedAs<2>),
    Back(29, 10, 0, Not<ArrivedAs<2>>),
    Back(37, 18),
    Back(12, 27),
    Back(20, 35),
    Back(12, 43, Arg::When(ArrivedAs<6>)),
    Back(29, 35),
    On(37, 27, {37, 2}, ArrivedAs<1>),
    Back(37, 27, Arg::When(ArrivedAs<5>), Not<ArrivedAs<1>>),
    On(37, 43, {12, 43}, ArrivedAs<5>),
    Back(37, 43, 0, Not<ArrivedAs<5>>),
    Back(45, 35, Arg::When(ArrivedAs<1>)),
    // The border maze.
    Border(7, 3.5),
    Border(7, 41.5),
    Border(17, 3.5),
    On(17, 41.5, {24.5, 3.5}),
    On(32, 3.5, {49.5, 3.5}),
    Border(32, 41.5),
    On(42, 3.5, {49.5, 41.5}),
    // colour kinds of its eight states
    {place::OBJ_SWITCH2_CTR, kNoTile, {7, 0, 3, 4, 1, 2, 5, 6}, nullptr, PassSlot(kColours)},
});
constexpr auto kGates = JoinRows(
    GateLineRows(std::to_array<GateLine>(
                     {{47, 10, kAcrossCorridor, 1}, {47, 35, kAcrossCorridor, 2}, {22, 35, kAcrossCorridor, 1}}),
                 kColours),
    GateLineRows(std::to_array<GateLine>({{37, 20, kAcrossShaft, 4}, {27, 10, kAcrossCorridor, 3}}), kColours),
    GateLineRows(std::to_array<GateLine>({{22, 10, kAcrossCorridor, 6},
                                          {2, 10, kAcrossCorridor, 5},
                                          {12, 20, kAcrossShaft, 6},
                                          {27, 35, kAcrossCorridor, 6}}),
                 kColours),
    GateLineRows(std::to_array<GateLine>({{12, 25, kAcrossShaft, 7}, {2, 35, kAcrossCorridor, 7}}), kColours));
// The one switch of the controller, and four gates made after it.
constexpr auto kSwitch = std::to_array<Placement>({
    {place::OBJ_SWITCH2, {37, 22.5}, {Arg::Slot(kColours)}},
});
constexpr auto kLastGates = GateLineRows(std::to_array<GateLine>({{37, 25, kAcrossShaft, 2}}), kColours);
constexpr auto kRest = std::to_array<Placement>({
    // on-time, colour kind: none of them opens anything
    {place::OBJ_SWITCH, {3, 3.5}, {0, 0}},
    {place::OBJ_SWITCH, {21, 3.5}, {0, 2}},
    {place::OBJ_SWITCH, {28, 3.5}, {0, 1}},
    {place::OBJ_SWITCH, {21, 41.5}, {0, 0}},
    {place::OBJ_SWITCH, {28, 41.5}, {0, 4}},
    {place::OBJ_SWITCH, {46, 3.5}, {0, 2}},
    {place::OBJ_SWITCH, {12, 5}, {0, 0}},
    {place::OBJ_SWITCH, {37, 5}, {0, 0}},
    {place::OBJ_SWITCH, {12, 30}, {0, 0}},
    {place::OBJ_SWITCH, {37, 30}, {0, 0}},
    {place::OBJ_SWITCH, {17, 10}, {0, 2}},
    {place::OBJ_SWITCH, {42, 10}, {0, 2}},
    {place::OBJ_SWITCH, {17, 35}, {0, 2}},
    {place::OBJ_SWITCH, {42, 35}, {0, 2}},
    {place::OBJ_SWITCH, {7, 10}, {0, 4}},
    {place::OBJ_SWITCH, {7, 35}, {0, 4}},
    {place::OBJ_SWITCH, {32, 10}, {0, 4}},
    {place::OBJ_SWITCH, {32, 35}, {0, 4}},
    {place::OBJ_SWITCH, {12, 15}, {0, 1}},
    {place::OBJ_SWITCH, {12, 40}, {0, 1}},
    {place::OBJ_SWITCH, {37, 15}, {0, 1}},
    {place::OBJ_SWITCH, {37, 40}, {0, 1}},
    {place::OBJ_DOOR, {6, 19}, {kDown, 508, 2, 34, 115, 1}},
    {place::OBJ_DOOR, {42, 31}, {kUp, 506, 42, 31, 103, 1}},
    {place::OBJ_DOOR, {18, 19}, {kUp, 506, 17, 31, 103, 1}},
    {place::OBJ_DOOR, {32, 31}, {kUp, 506, 32, 31, 103, 1}},
    {place::OBJ_MALOBE, {12, 22.5}},
});

constexpr auto kRows = JoinRows(kWarps, kGates, kSwitch, kLastGates, kRest);

}  // namespace

std::span<const Placement> Room507Rows() { return kRows; }

void SetupRoom507() { BuildRoom(507, kRows); }
