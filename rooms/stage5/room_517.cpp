// Room 517: the laser-box galleries between rooms 502 and 509. Thirty boxes
// patrol four galleries; the boxes of the top gallery stand in pairs that
// fire half a period apart; four seals forbid dashing across the whole room.
#include <array>
#include <cstddef>

#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0;
// direction: facing -y, sliding along x
constexpr double kFacingUp = 2;

constexpr auto kStart = std::to_array<Placement>({
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {5, 3}, {kDown, 502, 25, 20, 79, 1}},
    {place::OBJ_DOOR, {5, 46}, {kDown, 509, 35, 34, 116, 1}},
});

// Every eighth column from x0, one box each: direction, first frame count,
// speed.
constexpr auto Gallery(double x0, double y, double speed) {
  return RowsBy<6>([=](size_t k) {
    return Placement{place::ENE_LASERBOX, {x0 + 8 * static_cast<double>(k), y}, {kFacingUp, 0, speed}};
  });
}
// Two boxes on each tile, the second 50 frames into the count.
constexpr Placement PairedBox(size_t n) {
  return {place::ENE_LASERBOX, {4 + 8 * static_cast<double>(n / 2), 17}, {kFacingUp, n % 2 == 0 ? 0.0 : 50.0, -1}};
}

constexpr auto kSeals = std::to_array<Placement>({
    // width, height in tiles
    {place::OBJ_DASHSEAL, {0, 40}, {48, 2}},
    {place::OBJ_DASHSEAL, {0, 34}, {48, 2}},
    {place::OBJ_DASHSEAL, {0, 19}, {48, 2}},
    {place::OBJ_DASHSEAL, {0, 8}, {48, 5}},
});

constexpr auto kRows =
    JoinRows(kStart, Gallery(0, 46, 1), Gallery(0, 39, -1), Gallery(4, 28, 1), RowsBy<12>(PairedBox), kSeals);

}  // namespace

std::span<const Placement> Room517Rows() { return kRows; }

void SetupRoom517() { BuildRoom(517, kRows); }
