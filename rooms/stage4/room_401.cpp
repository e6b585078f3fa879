// Room 401: the hub of stage 4, with doors up to the boss rooms 402, 404 and
// 405 and down to rooms 400 and 408, and two save points. Three laser-bit
// rings turn slowly; three groups of timed switches each hold their own
// gates open.
#include <numbers>

#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr int kCentre = 0;
constexpr int kWhiteGroup = 0, kCyanGroup = 1, kMagentaGroup = 2;

// A turn of the ring in 1000 frames.
constexpr double kTurn = 2 * std::numbers::pi / 1000;
// In single precision, as the bits store their angles: 320 and 140 degrees
// come out one place higher than the double's value rounded.
constexpr float Degrees(float d) { return d * std::numbers::pi_v<float> / 180; }

// centre passed on; angle, dash-proof
constexpr Placement Bit(double angle) {
  return {place::ENE_LASERBIT, kNoTile, {angle, 0}, nullptr, TakeObject(kCentre)};
}
// turn, mode, unused, period
constexpr Placement Centre(double x, double y, double turn) {
  return {place::ENE_LASERBIT_C, {x, y}, {turn, 0, 0, 0}, nullptr, PassObject(kCentre)};
}

constexpr Tile kUpperFlaks[] = {{20, 34}, {31, 34}};
constexpr Tile kTanks[] = {{25, 34}, {47, 18}};
constexpr Tile kLaserShields[] = {{30, 58}, {12, 42}, {0, 16}};
constexpr Tile kGunShields[] = {{12, 23}, {14, 7}};
constexpr auto kWhiteGates = Join(AlongColumn<5>(23, 36), std::array<Tile, 1>{{{48, 40}}});
constexpr auto kMagentaGates = AlongRow<3>(4, 50);
constexpr Tile kCandles[] = {{5, 5},   {14, 4},  {23, 3},  {6, 12},  {47, 14}, {14, 20}, {22, 20},
                             {27, 27}, {42, 33}, {24, 38}, {39, 40}, {47, 26}, {2, 30},  {9, 56},
                             {16, 52}, {23, 52}, {45, 51}, {26, 32}, {41, 52}};
constexpr Tile kSaves[] = {{42, 18}, {36, 7}};
// One marker apart, then the block x 35-40, y 32-34 without its first tile.
constexpr auto kMarkers =
    Join(std::array<Tile, 1>{{{51, 18}}}, AlongColumn<2>(35, 33), AlongColumn<3>(36, 32), AlongColumn<3>(37, 32),
         AlongColumn<3>(38, 32), AlongColumn<3>(39, 32), AlongColumn<3>(40, 32));

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {1, 58}, {kDown, 400, 9, 4, 69, 1}},
    {place::OBJ_DOOR, {21, 14}, {kUp, 402, 1, 11, 56, 1}},
    {place::OBJ_DOOR, {34, 49}, {kUp, 404, 22, 15, 57, 1}},
    {place::OBJ_DOOR, {20, 7}, {kUp, 405, 1, 11, 58, 1}},
    {place::OBJ_DOOR, {48, 43}, {kDown, 408, 2, 14, 63, 1}},
    // orientation in quarter turns
    {place::ENE_FLAK, {50, 35}, {1}},
    {place::ENE_FLAK, kUpperFlaks, {0}},
    {place::EYE_TANK, kTanks},
    // variant
    {place::ENE_SHIELD, kLaserShields, {0}},
    Centre(47, 33, -kTurn),
    Bit(0),
    Bit(std::numbers::pi),
    Centre(25, 22, kTurn),
    Bit(Degrees(320)),
    Bit(Degrees(140)),
    Centre(1, 30, -kTurn),
    Bit(RingAngle(0, 3)),
    Bit(RingAngle(1, 3)),
    Bit(RingAngle(2, 3)),
    // orientation, start timer, speed
    {place::ENE_LASERBOX, {41, 47}, {3, 0, 1}},
    {place::ENE_FLAK, {8, 41}, {1}},
    {place::ENE_PAK, {51, 32}},
    {place::ENE_SHIELD, kGunShields, {1}},
    {place::ENE_LASERBOX, {20, 44}, {1, 0, -1}},
    {place::ENE_LASERBOX, {18, 54}, {3, 0, -1}},
    {place::ENE_LASERBOX, {8, 54}, {1, 0, 1}},
    {place::ENE_LASERBOX, {6, 44}, {3, 0, 1}},
    // on-time, colour kind
    {place::OBJ_SWITCH, {30, 8}, {0, 7}},
    {place::OBJ_SWITCH, {53, 20}, {420, 6}, nullptr, JoinSwitchList(kWhiteGroup)},
    {place::OBJ_SWITCH, {11, 41}, {180, 6}, nullptr, JoinSwitchList(kWhiteGroup)},
    {place::OBJ_GATE, kWhiteGates, {}, nullptr, TakeSwitchList(kWhiteGroup)},
    {place::OBJ_SWITCH, {34, 13}, {240, 3}, nullptr, JoinSwitchList(kCyanGroup)},
    {place::OBJ_GATE, {40, 10}, {}, nullptr, TakeSwitchList(kCyanGroup)},
    {place::OBJ_SWITCH, {27, 47}, {780, 5}, nullptr, JoinSwitchList(kMagentaGroup)},
    {place::OBJ_SWITCH, {44, 42}, {240, 5}, nullptr, JoinSwitchList(kMagentaGroup)},
    {place::OBJ_GATE, kMagentaGates, {}, nullptr, TakeSwitchList(kMagentaGroup)},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_SAVE, kSaves},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room401Rows() { return kRows; }

void SetupRoom401() { BuildRoom(401, kRows); }
