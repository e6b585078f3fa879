// Room 522: the moving blocks between rooms 501 and 502. Wall blocks and two
// floors shuttle for as long as the room lasts; paks hold the top and bottom
// rows, with line lasers, snowballs, a laser box, an eye tank, fire gates
// and two shielded walkers.
#include <array>
#include <cstddef>

#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
constexpr double kEnemyWalls = 4;
// line laser orientation: down, toward +x, up, toward -x
constexpr double kDownward = 0, kRightward = 1, kUpward = 2, kLeftward = 3;
// fire gate orientation: lying flat, turned over
constexpr double kFlat = 2;

constexpr auto kDoors = std::to_array<Placement>({
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {3, 26}, {kDown, 501, 4, 10, 76, 1}},
    {place::OBJ_DOOR, {28, 8}, {kUp, 502, 25, 28, 122, 1}},
});

// A pak on row 1 and one on row 35 in every seventh column from x 3.5.
constexpr Placement Pak(size_t n) {
  return {place::ENE_PAK, {3.5 + 7 * static_cast<double>(n / 2), n % 2 == 0 ? 1.0 : 35.0}};
}

constexpr auto kRest = std::to_array<Placement>({
    // a whole snowball
    {place::ENE_SNOW, {3.5, 18}, {0}},
    // direction, first frame count, speed
    {place::ENE_LASERBOX, {8, 27}, {1, 0, 1}},
    {place::ENE_SNOW, {38.5, 14}, {0}},
    {place::ENE_SNOW, {38.5, 22}, {0}},
    {place::EYE_TANK, {5, 8}},
    // orientation, speed
    {place::ENE_GATEFIRE, {16, 9}, {kFlat, 1}},
    {place::ENE_GATEFIRE, {19, 18}, {kFlat, -1}},
    {place::ENE_GATEFIRE, {16, 27}, {kFlat, 1}},
    // shield picture
    {place::ENE_SHIELD, {4, 33}, {1}},
    {place::ENE_SHIELD, {25, 33}, {1}},
    // vx, vy, blocks, repeat, unused: shuttling for good
    {place::OBJ_FLOORWALL, {7, 3}, {0, 1, 1, 1, 0}},
    // two blocks leaving one tile in opposite ways
    {place::OBJ_FLOORWALL, {28, 9}, {1, 0, 1, 1, 0}},
    {place::OBJ_FLOORWALL, {28, 9}, {-1, 0, 1, 1, 0}},
    {place::OBJ_FLOORWALL, {33, 18}, {-1, 0, 3, 1, 0}},
    {place::OBJ_FLOORWALL, {24, 27}, {1, 0, 5, 1, 0}},
    // vx, vy, blocks, repeat, chip mask: moving toward each other first
    {place::OBJ_FLOOR, {38.5, 10}, {0, 1, 4, 1, kEnemyWalls}},
    {place::OBJ_FLOOR, {38.5, 26}, {0, -1, 4, 1, kEnemyWalls}},
    // orientation, dash-proof
    {place::ENE_LASERLINER, {7, 1}, {kDownward, 0}},
    {place::ENE_LASERLINER, {7, 35}, {kUpward, 1}},
    {place::ENE_LASERLINER, {34, 27}, {kLeftward, 1}},
    {place::ENE_LASERLINER, {22, 18}, {kRightward, 1}},
    {place::ENE_LASERLINER, {22, 9}, {kRightward, 1}},
    {place::ENE_LASERLINER, {34, 9}, {kLeftward, 1}},
});

constexpr auto kRows = JoinRows(kDoors, RowsBy<12>(Pak), kRest);

}  // namespace

std::span<const Placement> Room522Rows() { return kRows; }

void SetupRoom522() { BuildRoom(522, kRows); }
