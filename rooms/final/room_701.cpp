// Room 701: the serpent hall. 21 still turrets fire serpents across bands of
// moving wall blocks: the row at tile y 30 outward, the row at 36 inward and
// four at column 8 toward the warp, each behind a slowly sinking block.
#include "rooms/final/room_rows.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

// Shot directions as the rows give them: 0 outward, then a quarter turn each.
constexpr double kOutward = 0;
constexpr double kInward = 3.1415927;
constexpr double kTowardSmallerX = 4.712389;
constexpr int kSerpent = 0;

constexpr Placement Crusher(double x, double y, double vy) { return {place::OBJ_FLOORWALL, {x, y}, {0, vy, 1, 1}}; }
// Standing still, firing serpents in one direction from the first frame.
constexpr Placement Turret(double x, double y, double direction) {
  return {place::ENE_EXBLUE, {x, y}, {0, 0, direction, 0, kSerpent}};
}

constexpr Tile kTurretsAt8[] = {{8, 38}, {8, 39}, {8, 40}, {8, 41}};
constexpr Tile kShields[] = {{7, 38}, {7, 39}, {7, 40}, {7, 41}};

constexpr Placement kRows[] = {
    {place::OBJ_WARP2, {5, 40}, {702, 30, 7, 0, 40}},
    // vx, vy, blocks, repeat
    {place::OBJ_FLOORWALL, {18.5, 25}, {0, 2, 4, 1}},
    {place::OBJ_FLOORWALL, {22.5, 23}, {0, 2, 2, 1}},
    {place::OBJ_FLOORWALL, {24.5, 25}, {0, -2, 2, 1}},
    {place::OBJ_FLOORWALL, {28.5, 23}, {0, -2, 4, 1}},
    {place::OBJ_FLOORWALL, {28.5, 25}, {0, 2, 4, 1}},
    {place::OBJ_FLOORWALL, {33.5, 24}, {0, 8, 4, 1}},
    // Pairs closing and opening like jaws; two share tile (40, 24).
    Crusher(37, 21, -4),
    Crusher(37, 27, 4),
    Crusher(38, 22, -4),
    Crusher(38, 26, 4),
    Crusher(39, 23, -4),
    Crusher(39, 25, 4),
    Crusher(40, 24, -4),
    Crusher(40, 24, 4),
    Crusher(41, 25, -4),
    Crusher(41, 23, 4),
    Crusher(0, 26, -4),
    Crusher(0, 22, 4),
    Crusher(1, 27, -4),
    Crusher(1, 21, 4),
    Crusher(2, 28, -4),
    Crusher(2, 20, 4),
    Turret(0, 30, kOutward),
    Turret(38, 30, kOutward),
    Turret(34, 36, kInward),
    Turret(30, 36, kInward),
    Turret(26, 30, kOutward),
    Turret(22, 30, kOutward),
    Turret(22, 36, kInward),
    Turret(18, 30, kOutward),
    Turret(18, 36, kInward),
    Turret(17, 30, kOutward),
    Turret(17, 36, kInward),
    Turret(16, 30, kOutward),
    Turret(16, 36, kInward),
    Turret(15, 30, kOutward),
    Turret(15, 36, kInward),
    Turret(14, 30, kOutward),
    Turret(14, 36, kInward),
    {place::ENE_EXBLUE, kTurretsAt8, {0, 0, kTowardSmallerX, 0, kSerpent}},
    // One block in front of each of those turrets, never coming back.
    {place::OBJ_FLOORWALL, kShields, {0, 0.08, 1, 0}},
};

}  // namespace

std::span<const Placement> Room701Rows() { return kRows; }

void SetupRoom701() { BuildRoom(701, kRows); }
