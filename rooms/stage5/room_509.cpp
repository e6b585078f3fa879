// Room 509: the vanishing-floor field. Four bands of blocks over a pit all
// belong to one group: standing on any block of a trigger column makes the
// whole field fade, so the way across is over the others. Below, two timed
// switches open the five gates around a SEIN EXTEND.
#include <array>
#include <cstddef>

#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
constexpr double kRightward = 0;
constexpr int kField = 0, kSwitches = 0;

// A band: a column of two blocks every four tiles from x0, each column with
// the trigger of its x; every block keyed by its own slot.
template <size_t N>
constexpr std::array<Placement, 2 * N> Band(double x0, double y, const std::array<double, N>& triggers) {
  return RowsBy<2 * N>([x0, y, &triggers](size_t n) {
    const auto column = n / 2;
    const Tile at{x0 + 4 * static_cast<double>(column), y + static_cast<double>(n % 2)};
    // vx, vy, controller slot, key, trigger
    return Placement{place::OBJ_BANISHFLOOR, at, {0, 0, Arg::Slot(kField), Arg::OwnSlot(), triggers[column]}};
  });
}

constexpr Tile kHighEyes[] = {{7, 3}, {15, 3}, {23, 3}, {31, 3}};
constexpr Tile kLowEyes[] = {{8, 33}, {15, 33}, {22, 33}, {29, 33}};
constexpr Tile kSnowballs[] = {{8.5, 46.5}, {16.5, 49.5}, {29.5, 39.5}};
constexpr Tile kTanks[] = {{10, 37}, {28, 37}};
constexpr Tile kSwitchTiles[] = {{19, 52}, {25, 52}};
constexpr Tile kGates[] = {{22, 44}, {22, 45}, {22, 46}, {23, 35}, {24, 35}};

constexpr auto kEntry = std::to_array<Placement>({
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {1, 5}, {kUp, 506, 17, 44, 106, 1}},
    {place::OBJ_DOOR, {35, 23}, {kDown, 508, 36, 5, 105, 1}},
    // width, height in tiles: a band with no dashing over each field band
    {place::OBJ_DASHSEAL, {0, 16.5}, {37, 2}},
    {place::OBJ_DASHSEAL, {0, 11.5}, {37, 2}},
    {place::OBJ_DASHSEAL, {0, 6.5}, {37, 2}},
    {place::ENE_EYE, kHighEyes, {kRightward}},
    {place::OBJ_BANISHFLOOR_CTRL, kNoTile, {}, nullptr, PassSlot(kField)},
});
constexpr auto kField6 = Band(5, 6, std::to_array<double>({0, 1, 1, 1, 0, 0, 0, 1}));
constexpr auto kField11 = Band(3, 11, std::to_array<double>({1, 0, 1, 0, 0, 1, 1, 0, 0}));
constexpr auto kField16 = Band(1, 16, std::to_array<double>({1, 1, 0, 0, 1, 1, 1, 0, 1}));
constexpr auto kField21 = Band(3, 21, std::to_array<double>({1, 1, 1, 1, 0, 1, 0, 1}));
constexpr auto kLowerHall = std::to_array<Placement>({
    {place::OBJ_DOOR, {35, 34}, {kUp, 517, 5, 46, 116, 1}},
    {place::OBJ_DOOR, {1, 52}, {kDown, 508, 36, 52, 105, 1}},
    {place::ENE_EYE, kLowEyes, {kRightward}},
    // a whole snowball
    {place::ENE_SNOW, kSnowballs, {0}},
    {place::EYE_TANK, kTanks},
    // direction, first frame count, speed
    {place::ENE_LASERBOX, {4, 45}, {1, 0, -1}},
    // on-time, colour kind
    {place::OBJ_SWITCH, kSwitchTiles, {600, 5}, nullptr, JoinSwitchList(kSwitches)},
    {place::OBJ_GATE, kGates, {}, nullptr, TakeSwitchList(kSwitches)},
    // pickup index
    {place::ITEM_SEIN, {22, 51}, {18}},
});

constexpr auto kRows = JoinRows(kEntry, kField6, kField11, kField16, kField21, kLowerHall);

}  // namespace

std::span<const Placement> Room509Rows() { return kRows; }

void SetupRoom509() { BuildRoom(509, kRows); }
