// Room 505: the laser-box shaft between rooms 501 and 508. Eighteen pairs of
// boxes patrol up and down; the two boxes of a pair share a tile and fire a
// quarter of their period apart.
#include <array>
#include <cstddef>

#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kUp = 1;
// direction: facing -x, sliding along y
constexpr double kAlongY = 3;
constexpr double kPairLag = 25;

constexpr std::array<Placement, 2> kDoors = {{
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {5, 46}, {kUp, 501, 4, 5, 77, 1}},
    {place::OBJ_DOOR, {5, 3}, {kUp, 508, 2, 23, 102, 1}},
}};

// Six bands of three tiles stepping down and to the right, two boxes on each
// tile: direction, first frame count, speed.
constexpr Placement Box(size_t n) {
  const auto k = static_cast<double>(n / 6);
  const auto j = static_cast<double>(n / 2 % 3);
  return {place::ENE_LASERBOX, {1 + 8 * k + 3 * j, 8 + 11 * j}, {kAlongY, n % 2 == 0 ? 0 : kPairLag, 1}};
}

constexpr auto kRows = JoinRows(kDoors, RowsBy<36>(Box));

}  // namespace

std::span<const Placement> Room505Rows() { return kRows; }

void SetupRoom505() { BuildRoom(505, kRows); }
