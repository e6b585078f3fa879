#pragma once
// The door grid that rooms 510 and 511 share: a door on every tile
// (3 + 6i, 6 + 6j), made column by column, each leading to the same tile of
// the other room, but for the two tiles that carry other doors.
#include <array>
#include <cstddef>

#include "rooms/placeable_classes.h"
#include "rooms/placement.h"

namespace stage5 {

constexpr int kGridDoorId = 108;
constexpr Tile kGridGaps[] = {{21, 30}, {51, 24}};

constexpr auto kGridTiles = [] {
  std::array<Tile, 98> t{};
  size_t n = 0;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      const Tile at{3.0 + 6 * i, 6.0 + 6 * j};
      if ((at.x == kGridGaps[0].x && at.y == kGridGaps[0].y) || (at.x == kGridGaps[1].x && at.y == kGridGaps[1].y))
        continue;
      t[n++] = at;
    }
  return t;
}();

// kind: 0 entered with DOWN, 1 with UP.
template <int Kind, int OtherRoom>
constexpr auto GridDoorRows() {
  return RowsBy<kGridTiles.size()>([](size_t n) {
    const Tile at = kGridTiles[n];
    // kind, room, destination tile, door id, open
    return Placement{place::OBJ_DOOR, at, {Kind, OtherRoom, at.x, at.y, kGridDoorId, 1}};
  });
}

}  // namespace stage5
