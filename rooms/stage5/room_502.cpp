// Room 502: the field of false switches. The band of rows 1-8 is shut by
// two columns of gates; of the 92 switches only the one at (25, 1) opens
// them, for six seconds, and the way on to room 503 lies beyond.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
constexpr int kRealSwitch = 0;

constexpr Tile kPaks[] = {{9, 16},  {11, 18}, {13, 20}, {15, 22}, {17, 24}, {19, 26}, {31, 26}, {33, 24}, {35, 22},
                          {37, 20}, {39, 18}, {41, 16}, {11, 2},  {15, 6},  {19, 10}, {31, 10}, {35, 6},  {39, 2}};
// Column by column, the odd rows and the even ones by turns.
constexpr Tile kDecoys[] = {{0, 1},  {0, 3},   {0, 5},   {2, 2},  {2, 4},  {2, 6},  {2, 8},  {48, 2}, {48, 4}, {48, 6},
                            {48, 8}, {50, 1},  {50, 3},  {50, 5}, {52, 2}, {52, 4}, {11, 1}, {13, 2}, {13, 4}, {15, 1},
                            {15, 3}, {15, 5},  {17, 2},  {17, 4}, {17, 6}, {17, 8}, {19, 1}, {19, 3}, {19, 5}, {19, 7},
                            {19, 9}, {21, 2},  {21, 4},  {21, 6}, {21, 8}, {23, 5}, {23, 7}, {23, 9}, {25, 4}, {25, 6},
                            {25, 8}, {25, 10}, {25, 12}, {27, 5}, {27, 7}, {27, 9}, {29, 2}, {29, 4}, {29, 6}, {29, 8},
                            {31, 1}, {31, 3},  {31, 5},  {31, 7}, {31, 9}, {33, 2}, {33, 4}, {33, 6}, {33, 8}, {35, 1},
                            {35, 3}, {35, 5},  {37, 2},  {37, 4}, {39, 1}};
constexpr auto kDecoyColumn = AlongColumn<19>(52, 10);
constexpr Tile kLastDecoys[] = {{25, 3}, {23, 6}, {27, 6}, {25, 9}, {25, 5}, {1, 11}, {49, 11}};
constexpr auto kLeftGates = AlongColumn<8>(7, 1);
constexpr auto kRightGates = AlongColumn<8>(43, 1);

constexpr Placement kRows[] = {
    // width, height in tiles
    {place::OBJ_DASHSEAL, {21, 1}, {9, 12}},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {25, 28}, {kDown, 522, 28, 8, 122, 1}},
    {place::OBJ_DOOR, {25, 20}, {kUp, 517, 5, 3, 79, 1}},
    {place::OBJ_DOOR, {52, 8}, {kUp, 503, 15, 19, 78, 1}},
    {place::ENE_PAK, kPaks},
    // on-time, colour kind: a decoy lights nothing
    {place::OBJ_SWITCH, kDecoys, {0, 7}},
    {place::OBJ_SWITCH, kDecoyColumn, {0, 7}},
    {place::OBJ_SWITCH, kLastDecoys, {0, 7}},
    {place::OBJ_SWITCH, {25, 1}, {360, 6}, nullptr, JoinSwitchList(kRealSwitch)},
    {place::OBJ_GATE, kLeftGates, {}, nullptr, TakeSwitchList(kRealSwitch)},
    {place::OBJ_GATE, kRightGates, {}, nullptr, TakeSwitchList(kRealSwitch)},
    {place::ENE_ELELINER, {3, 1}},
    {place::ENE_ELELINER, {47, 1}},
};

}  // namespace

std::span<const Placement> Room502Rows() { return kRows; }

void SetupRoom502() { BuildRoom(502, kRows); }
