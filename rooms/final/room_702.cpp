// Room 702: the beam shaft. The three innermost rows burn all round the
// ring; turrets fire beams down the shaft from above and across it in two
// rippling columns; further out wait a pair of each creature.
#include "rooms/final/room_rows.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

constexpr double kOutward = 0;
constexpr double kTowardLargerX = 1.5707964;
constexpr double kTowardSmallerX = 4.712389;
constexpr int kBeam = 1;

constexpr Placement BeamTurret(double x, double y, double direction, int firstCounter) {
  return {place::ENE_EXBLUE, {x, y}, {0, 0, direction, firstCounter, kBeam}};
}

constexpr int kFireOrientation = 1;
constexpr int kFireVariant = 1;

constexpr Placement kRows[] = {
    {place::OBJ_WARP2, {12, 98}, {703, 4, 16, 0, 40}},
    // Beams fired outward, staggered.
    BeamTurret(12, 1, kOutward, 20),
    BeamTurret(11.5, 1, kOutward, 10),
    BeamTurret(11, 1, kOutward, 15),
    BeamTurret(10.5, 1, kOutward, 5),
    BeamTurret(10, 1, kOutward, 10),
    BeamTurret(12.5, 1, kOutward, 10),
    BeamTurret(13, 1, kOutward, 15),
    BeamTurret(13.5, 1, kOutward, 5),
    BeamTurret(14, 1, kOutward, 10),
    // Three rows of fire round the whole ring.
    {place::OBJ_FIREWALL, kEveryColumnRows<1, 3>, {kFireOrientation, kFireVariant}},
    // Two columns firing at each other in a ripple.
    BeamTurret(9, 21, kTowardLargerX, 45),
    BeamTurret(9, 22, kTowardLargerX, 40),
    BeamTurret(9, 23, kTowardLargerX, 35),
    BeamTurret(9, 24, kTowardLargerX, 30),
    BeamTurret(9, 25, kTowardLargerX, 25),
    BeamTurret(9, 26, kTowardLargerX, 20),
    BeamTurret(9, 27, kTowardLargerX, 15),
    BeamTurret(9, 28, kTowardLargerX, 10),
    BeamTurret(9, 29, kTowardLargerX, 5),
    BeamTurret(15, 21, kTowardSmallerX, 45),
    BeamTurret(15, 22, kTowardSmallerX, 40),
    BeamTurret(15, 23, kTowardSmallerX, 35),
    BeamTurret(15, 24, kTowardSmallerX, 30),
    BeamTurret(15, 25, kTowardSmallerX, 25),
    BeamTurret(15, 26, kTowardSmallerX, 20),
    BeamTurret(15, 27, kTowardSmallerX, 15),
    BeamTurret(15, 28, kTowardSmallerX, 10),
    BeamTurret(15, 29, kTowardSmallerX, 5),
    {place::ENE_EXRED, {10, 44}},
    {place::ENE_EXRED, {14, 47}},
    {place::ENE_EXGREEN, {10, 62}},
    {place::ENE_EXGREEN, {14, 65}},
    {place::ENE_EXYELLOW, {10, 74}},
    {place::ENE_EXYELLOW, {14, 77}},
};

}  // namespace

std::span<const Placement> Room702Rows() { return kRows; }

void SetupRoom702() { BuildRoom(702, kRows); }
