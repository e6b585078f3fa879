// Room 406: a side room below room 400 with the SEIN extension in its top
// right corner: paks, shields, tanks, line lasers across row 32 between two
// sliding wall blocks, electric walls and a ring of three laser bits.
#include <numbers>

#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

constexpr double kUp = 1;
constexpr int kCentre = 0;
constexpr int32_t kSein = 15;

// centre passed on; angle, dash-proof
constexpr Placement Bit(int k) {
  return {place::ENE_LASERBIT, kNoTile, {RingAngle(k, 3), 0}, nullptr, TakeObject(kCentre)};
}

constexpr Tile kUpperPaks[] = {{8, 6}, {8, 9}, {26, 6}, {26, 9}};
constexpr Tile kLowerShields[] = {{7, 26}, {27, 26}};
constexpr Tile kWallBlocks[] = {{15, 32}, {18, 32}};
constexpr Tile kLowerTanks[] = {{7, 39}, {27, 39}};
constexpr Tile kCornerPaks[] = {{37, 38}, {39, 38}, {37, 34}, {39, 34}};
constexpr Tile kUpperShields[] = {{36.5, 10}, {39.5, 10}};
constexpr Tile kTopWalls[] = {{36, 1}, {40, 1}};
constexpr Tile kCandles[] = {{6, 42}, {31, 42}, {6.5, 23}, {27.5, 23}, {6.5, 7.5}, {27.5, 7.5}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {17, 3}, {kUp, 400, 43, 16, 71, 1}},
    {place::ENE_PAK, kUpperPaks},
    // variant
    {place::ENE_SHIELD, kLowerShields, {1}},
    // orientation, dash-proof: facing each other across row 32
    {place::ENE_LASERLINER, {0, 32}, {1, 1}},
    {place::ENE_LASERLINER, {34, 32}, {3, 1}},
    // vx, vy, size in tiles, repeat, unused
    {place::OBJ_FLOORWALL, kWallBlocks, {1, 0, 1, 1, 0}},
    {place::EYE_TANK, kLowerTanks},
    // orientation, segments, always on
    {place::OBJ_ELEWALL, {19, 40}, {3, 8, 0}},
    {place::ENE_PAK, kCornerPaks},
    {place::EYE_TANK, {38, 26}},
    // turn, mode, unused, period
    {place::ENE_LASERBIT_C, {38, 20}, {std::numbers::pi / 360, 0, 0, 0}, nullptr, PassObject(kCentre)},
    Bit(0),
    Bit(1),
    Bit(2),
    {place::ENE_SHIELD, kUpperShields, {1}},
    {place::OBJ_ELEWALL, kTopWalls, {0, 6, 0}},
    {place::ITEM_SEIN, {38, 4}, {kSein}},
    {place::OBJ_CANDLE, kCandles},
};

}  // namespace

std::span<const Placement> Room406Rows() { return kRows; }

void SetupRoom406() { BuildRoom(406, kRows); }
