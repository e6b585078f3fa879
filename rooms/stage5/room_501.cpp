// Room 501: the laser-bit hall. Five doors in one column lead back to the
// hub and on to rooms 505, 522 and 412; three rows of still laser bits cut
// the hall with fixed beams; an electric wall and two emitters wake with
// the power; hidden markers show a ZONDE user the way.
#include <array>

#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
constexpr int kCentre = 0;
// The beams lean 15 degrees off straight up: toward smaller x on the rows
// at 21 and 36, toward larger x on the row at 28.
constexpr double kBeamRight = 3.4033923;  // 195 degrees
constexpr double kBeamLeft = 2.8797934;   // 165 degrees

// A centre that never turns: turn, mode, unused, period all 0.
constexpr Placement Centre(double x, double y) {
  return {place::ENE_LASERBIT_C, {x, y}, {0, 0, 0, 0}, nullptr, PassObject(kCentre)};
}
// angle offset, shot flag
constexpr Placement Bit(double angle) {
  return {place::ENE_LASERBIT, kNoTile, {angle, 0}, nullptr, TakeObject(kCentre)};
}

constexpr Tile kMarkers[] = {{2, 14},  {8, 14}, {14, 13}, {14, 14}, {20, 14}, {26, 14}, {32, 13},
                             {32, 14}, {8, 20}, {20, 20}, {32, 20}, {2, 37},  {8, 37}};

// Row 36 of markers, leaving out the columns of that row's centres.
constexpr auto kMarkerRow = [] {
  std::array<Tile, 30> t{};
  size_t k = 0;
  for (int x = 0; x < 36; ++x)
    if (x % 6 != 2) t[k++] = {static_cast<double>(x), 36};
  return t;
}();
constexpr auto kMarkerLedge = AlongRow<3>(21, 34);

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {4, 5}, {kDown, 505, 5, 46, 77, 1}},
    {place::OBJ_DOOR, {4, 10}, {kUp, 522, 3, 26, 76, 1}},
    {place::OBJ_DOOR, {4, 23}, {kUp, 412, 22.5, 22, 72, 1}},
    {place::OBJ_DOOR, {4, 33}, {kDown, 500, 50, 17, 74, 1}},
    {place::OBJ_DOOR, {4, 44}, {kDown, 500, 2, 31, 75, 1}},
    Centre(1, 21),
    Bit(kBeamRight),
    Centre(7, 21),
    Bit(kBeamRight),
    Centre(13, 21),
    Bit(kBeamRight),
    Centre(19, 21),
    Bit(kBeamRight),
    Centre(25, 21),
    Bit(kBeamRight),
    Centre(31, 21),
    Bit(kBeamRight),
    Centre(3, 28),
    Bit(kBeamLeft),
    Centre(9, 28),
    Bit(kBeamLeft),
    Centre(15, 28),
    Bit(kBeamLeft),
    Centre(21, 28),
    Bit(kBeamLeft),
    Centre(27, 28),
    Bit(kBeamLeft),
    Centre(33, 28),
    Bit(kBeamLeft),
    Centre(2, 36),
    Bit(kBeamRight),
    Centre(8, 36),
    Bit(kBeamRight),
    Centre(14, 36),
    Bit(kBeamRight),
    Centre(20, 36),
    Bit(kBeamRight),
    Centre(26, 36),
    Bit(kBeamRight),
    Centre(32, 36),
    Bit(kBeamRight),
    // orientation, segments, always-on: live only with the power
    {place::OBJ_ELEWALL, {23, 6}, {3, 4, 0}},
    {place::ENE_ELELINER, {1, 7}},
    {place::ENE_ELELINER, {7, 7}},
    {place::OBJ_ZONDECURSOR, kMarkers},
    {place::OBJ_ZONDECURSOR, kMarkerRow},
    {place::OBJ_ZONDECURSOR, kMarkerLedge},
};

}  // namespace

std::span<const Placement> Room501Rows() { return kRows; }

void SetupRoom501() { BuildRoom(501, kRows); }
