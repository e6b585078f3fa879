#pragma once
// The colour-gate lines of the stage-5 mazes. A line is five tiles across a
// corridor whose middle tile is a pillar of the map, so it holds four gates:
// the rooms make the lines of one controller step by step, the gates two
// and one before the middle of every line first, then one and two after.
#include <array>
#include <cstddef>

#include "rooms/placeable_classes.h"
#include "rooms/placement.h"

namespace stage5 {

constexpr double kGateSteps[] = {-2, -1, 1, 2};

struct GateLine {
  double x, y;  // the pillar
  bool alongX;  // the line runs along x (it closes a corridor that runs along y)
  double openState;
};

// The gates of the lines, step by step, each line in its order within a
// step; every gate follows the controller whose slot group is `controller`.
template <size_t N>
constexpr std::array<Placement, 4 * N> GateLineRows(const std::array<GateLine, N>& lines, int controller) {
  return RowsBy<4 * N>([&lines, controller](size_t n) {
    const GateLine& l = lines[n % N];
    const double step = kGateSteps[n / N];
    const Tile at = l.alongX ? Tile{l.x + step, l.y} : Tile{l.x, l.y + step};
    return Placement{place::OBJ_GATE2, at, {Arg::Slot(controller), l.openState}};
  });
}

}  // namespace stage5
