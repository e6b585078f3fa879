// Room 403: the far side of the boss rooms 402, 404 and 405, and the way up
// to the machinery's room 407. Flak turrets, tanks, shields and lotuses,
// two laser-bit groups, eight moving floors and two save points.
#include <numbers>

#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr int kCentre = 0;

// centre passed on; angle, dash-proof
constexpr Placement Bit(double angle, double dashProof) {
  return {place::ENE_LASERBIT, kNoTile, {angle, dashProof}, nullptr, TakeObject(kCentre)};
}

constexpr Tile kUpFlaks[] = {{25, 14}, {41, 14}};
constexpr Tile kDownFlaks[] = {{25, 9}, {41, 9}};
constexpr Tile kTanks[] = {{32, 14}, {28, 37}};
constexpr Tile kShields[] = {{15, 58}, {36, 21}, {30, 51}};
constexpr Tile kLotuses[] = {{26, 56}, {31, 11}, {30, 41}};
constexpr Tile kSideBoxes[] = {{0, 15}, {0, 40}};
constexpr Tile kPairFloors[] = {{8, 34}, {8, 26}, {10, 22}};
constexpr Tile kCandles[] = {{36, 5}, {22, 12}, {4, 3}, {38, 18}, {40, 48}, {3, 55}, {21, 56}, {49, 56}};
constexpr Tile kSaves[] = {{46, 44}, {50, 7}};
constexpr Tile kMarkers[] = {{14, 25}, {19, 25}, {15, 31}, {18, 31}};

// vx, vy, width in tiles, repeat, chip mask: they turn at enemy stops
constexpr Args Floor(double vx, double width) { return {vx, 0, width, 1, 4}; }

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {52, 58}, {kDown, 402, 23, 11, 59, 1}},
    {place::OBJ_DOOR, {30, 28}, {kDown, 404, 1, 15, 60, 1}},
    {place::OBJ_DOOR, {38, 37}, {kDown, 405, 20, 11, 61, 1}},
    {place::OBJ_DOOR, {3, 7}, {kUp, 407, 1, 12, 62, 1}},
    // orientation in quarter turns
    {place::ENE_FLAK, {38, 28}, {0}},
    {place::ENE_FLAK, {30, 32}, {2}},
    {place::ENE_FLAK, kUpFlaks, {0}},
    {place::ENE_FLAK, kDownFlaks, {2}},
    {place::EYE_TANK, kTanks},
    // variant
    {place::ENE_SHIELD, kShields, {1}},
    {place::ENE_LOTUS, kLotuses},
    // turn, mode, unused, period: a swinging pair
    {place::ENE_LASERBIT_C, {34, 30}, {-0.01028084, 1, 0, 960}, nullptr, PassObject(kCentre)},
    Bit(0, 0),
    Bit(std::numbers::pi, 0),
    // orientation, start timer, speed
    {place::ENE_LASERBOX, kSideBoxes, {1, 0, 1}},
    {place::ENE_LASERBOX, {12, 45}, {3, 0, 1}},
    // on-time, colour kind
    {place::OBJ_SWITCH, {2, 33}, {0, 7}},
    {place::OBJ_FLOOR, {15, 34}, Floor(1, 2)},
    {place::OBJ_FLOOR, {24, 50}, Floor(2, 3)},
    {place::OBJ_FLOOR, kPairFloors, Floor(1, 2)},
    {place::OBJ_FLOOR, {7, 18}, Floor(1, 1)},
    {place::OBJ_FLOOR, {12, 14}, Floor(-1, 1)},
    {place::OBJ_FLOOR, {7, 10}, Floor(1, 1)},
    // A ring of six turning a degree a frame.
    {place::ENE_LASERBIT_C, {36, 2}, {std::numbers::pi / 180, 0, 0, 0}, nullptr, PassObject(kCentre)},
    Bit(RingAngle(0, 6), 1),
    Bit(RingAngle(1, 6), 1),
    Bit(RingAngle(2, 6), 1),
    Bit(RingAngle(3, 6), 1),
    Bit(RingAngle(4, 6), 1),
    Bit(RingAngle(5, 6), 1),
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_SAVE, kSaves},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room403Rows() { return kRows; }

void SetupRoom403() { BuildRoom(403, kRows); }
