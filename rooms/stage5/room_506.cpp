// Room 506: the colour-gate maze. Two corridors circle the ring, joined by
// two shafts; colour gates cut them into pieces, under four controllers of
// two colours each. Eight colour switches drive three of them; the fourth
// has none, so its gates never open. Seventeen plain switches open nothing.
#include <array>

#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/colour_gates.h"
#include "rooms/stage5/room_rows.h"

namespace {

using stage5::GateLine;
using stage5::GateLineRows;

constexpr double kDown = 0, kUp = 1;
constexpr double kWarpSize = 20;
// Slot groups of the four controllers.
constexpr int kFirst = 1, kSecond = 2, kThird = 3, kFourth = 4;
constexpr bool kAcrossShaft = true, kAcrossCorridor = false;

// A pak on each side of the crossings of the corridors and shafts.
constexpr Tile kPaks[] = {{12, 34}, {13, 35}, {12, 36}, {11, 35}, {12, 9},  {13, 10}, {12, 11}, {11, 10},
                          {37, 9},  {38, 10}, {37, 11}, {36, 10}, {37, 34}, {38, 35}, {37, 36}, {36, 35}};
constexpr Tile kFirstSwitches[] = {{17, 35}, {7, 10}, {32, 10}};
constexpr Tile kSecondSwitches[] = {{7, 35}, {17, 10}, {42, 35}};
constexpr Tile kThirdSwitches[] = {{42, 10}, {32, 35}};
constexpr Tile kCandles[] = {{12, 2},  {12, 43}, {12, 18}, {12, 27}, {20, 10}, {29, 10}, {37, 2},
                             {37, 43}, {37, 18}, {37, 27}, {20, 35}, {29, 35}, {4, 10},  {45, 10}};
constexpr Tile kDeadSwitches[] = {{12, 5}, {12, 15}, {12, 30}, {12, 40}, {37, 5}, {37, 15}, {37, 30}, {37, 40}};

constexpr auto kEntrances = std::to_array<Placement>({
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {17, 44}, {kDown, 509, 1, 5, 106, 1}},
    // room, destination tile, closed, size
    {place::OBJ_WARP, {32, 41.5}, {507, 24.5, 41.5, 0, kWarpSize}},
    {place::OBJ_DOOR, {42, 44}, {kDown, 507, 42, 44, 103, 1}},
    {place::OBJ_WARP, {45, 35}, {507, 45, 35, 0, kWarpSize}},
    {place::ENE_PAK, kPaks},
    // colour kinds of the two states
    {place::OBJ_SWITCH2_CTR, kNoTile, {0, 3}, nullptr, PassSlot(kFirst)},
    {place::OBJ_SWITCH2, kFirstSwitches, {Arg::Slot(kFirst)}},
});
constexpr auto kFirstGates = GateLineRows(std::to_array<GateLine>({{2, 10, kAcrossCorridor, 0},
                                                                   {12, 25, kAcrossShaft, 1},
                                                                   {2, 35, kAcrossCorridor, 1},
                                                                   {27, 35, kAcrossCorridor, 0}}),
                                          kFirst);
constexpr auto kSecondController = std::to_array<Placement>({
    {place::OBJ_SWITCH2_CTR, kNoTile, {4, 1}, nullptr, PassSlot(kSecond)},
    {place::OBJ_SWITCH2, kSecondSwitches, {Arg::Slot(kSecond)}},
});
constexpr auto kSecondGates =
    GateLineRows(std::to_array<GateLine>({{12, 20, kAcrossShaft, 1}, {22, 10, kAcrossCorridor, 0}}), kSecond);
constexpr auto kThirdController = std::to_array<Placement>({
    {place::OBJ_SWITCH2_CTR, kNoTile, {2, 5}, nullptr, PassSlot(kThird)},
    {place::OBJ_SWITCH2, kThirdSwitches, {Arg::Slot(kThird)}},
});
constexpr auto kThirdGates = GateLineRows(std::to_array<GateLine>({{27, 10, kAcrossCorridor, 1},
                                                                   {47, 10, kAcrossCorridor, 0},
                                                                   {37, 20, kAcrossShaft, 1},
                                                                   {22, 35, kAcrossCorridor, 1}}),
                                          kThird);
// No switch follows the fourth controller: it stays in state 0, and its
// gates, open in state 1, stay shut.
constexpr auto kFourthController = std::to_array<Placement>({
    {place::OBJ_SWITCH2_CTR, kNoTile, {6, 6}, nullptr, PassSlot(kFourth)},
});
constexpr auto kFourthGates =
    GateLineRows(std::to_array<GateLine>({{37, 25, kAcrossShaft, 1}, {47, 35, kAcrossCorridor, 1}}), kFourth);
constexpr auto kRest = std::to_array<Placement>({
    {place::OBJ_CANDLE, kCandles},
    // on-time, colour kind: none of them opens anything
    {place::OBJ_SWITCH, kDeadSwitches, {0, 7}},
    {place::OBJ_SWITCH, {21, 41.5}, {0, 0}},
    {place::OBJ_SWITCH, {24.5, 41.5}, {0, 1}},
    {place::OBJ_SWITCH, {28, 41.5}, {0, 2}},
    {place::OBJ_SWITCH, {12, 22.5}, {0, 0}},
    {place::OBJ_SWITCH, {37, 22.5}, {0, 0}},
    // x -0.5 stands on the ring's seam
    {place::OBJ_SWITCH, {-0.5, 10}, {0, 4}},
    {place::OBJ_SWITCH, {24.5, 10}, {0, 2}},
    {place::OBJ_SWITCH, {-0.5, 35}, {0, 2}},
    {place::OBJ_SWITCH, {24.5, 35}, {0, 1}},
    {place::OBJ_DOOR, {7, 31}, {kUp, 510, 51, 24, 107, 1}},
    {place::OBJ_DOOR, {42, 31}, {kDown, 507, 42, 31, 103, 1}},
    {place::OBJ_DOOR, {17, 31}, {kDown, 507, 18, 19, 103, 1}},
    {place::OBJ_DOOR, {32, 31}, {kDown, 507, 32, 31, 103, 1}},
    // vx, vy, blocks, repeat, unused: single blocks shuttling between the walls
    {place::OBJ_FLOORWALL, {2, 19}, {0, -1, 1, 1, 0}},
    {place::OBJ_FLOORWALL, {1, 25}, {-1, 0, 1, 1, 0}},
    {place::OBJ_FLOORWALL, {48, 20}, {1, 0, 1, 1, 0}},
    {place::OBJ_FLOORWALL, {47, 26}, {0, 1, 1, 1, 0}},
    {place::OBJ_FLOORWALL, {22, 19}, {0, -1, 1, 1, 0}},
    {place::OBJ_FLOORWALL, {23, 20}, {1, 0, 1, 1, 0}},
    {place::OBJ_FLOORWALL, {26, 25}, {-1, 0, 1, 1, 0}},
    {place::OBJ_FLOORWALL, {27, 24}, {0, -1, 1, 1, 0}},
    // orientation (0 down, 1 toward +x, 2 up, 3 toward -x), dash-proof
    {place::ENE_LASERLINER, {2, 14}, {0, 0}},
    {place::ENE_LASERLINER, {2, 31}, {2, 1}},
    {place::ENE_LASERLINER, {8, 20}, {3, 0}},
    {place::ENE_LASERLINER, {8, 25}, {3, 0}},
    {place::ENE_LASERLINER, {16, 20}, {1, 0}},
    {place::ENE_LASERLINER, {16, 25}, {1, 0}},
    {place::ENE_LASERLINER, {22, 14}, {0, 0}},
    {place::ENE_LASERLINER, {22, 31}, {2, 1}},
    {place::ENE_LASERLINER, {27, 14}, {0, 1}},
    {place::ENE_LASERLINER, {27, 31}, {2, 0}},
    {place::ENE_LASERLINER, {33, 20}, {3, 1}},
    {place::ENE_LASERLINER, {33, 25}, {3, 1}},
    {place::ENE_LASERLINER, {41, 20}, {1, 1}},
    {place::ENE_LASERLINER, {41, 25}, {1, 1}},
    {place::ENE_LASERLINER, {47, 14}, {0, 0}},
    {place::ENE_LASERLINER, {47, 31}, {2, 1}},
});

constexpr auto kRows = JoinRows(kEntrances, kFirstGates, kSecondController, kSecondGates, kThirdController, kThirdGates,
                                kFourthController, kFourthGates, kRest);

}  // namespace

std::span<const Placement> Room506Rows() { return kRows; }

void SetupRoom506() { BuildRoom(506, kRows); }
