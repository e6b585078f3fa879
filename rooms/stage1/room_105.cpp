// Room 105: eyes, paks and two laser boxes before the hub, with two switch
// groups: any running switch of a group holds that group's gates open.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

// Sealed and active are separate save bytes. This one shuts the three onward doors, while the way
// back to room 104 passes a plain 1 and stays open.
constexpr Condition kNotSealed = AllOf<Clear(kSaveByteCollapseSealed)>;
// Removes switches, gates and fire walls together, so no gate stands without its switches.
constexpr Condition kNoCollapse = AllOf<Clear(kSaveByteCollapseActive)>;
constexpr double kUp = 1, kDown = 0;
// The number ties switches to gates: a gate row takes the list that the switch rows of the same
// number joined.
constexpr int kGroupA = 0, kGroupB = 1;

constexpr Tile kPaks[] = {{20, 17}, {15, 13}, {10, 9}, {5, 13}, {10, 17}, {15, 21}};
constexpr Tile kLaserBoxes[] = {{23, 28}, {23, 24}};
constexpr Tile kGatesA[] = {{5, 4}, {5, 5}, {5, 6}, {20, 8}, {20, 9}, {20, 10}, {20, 28}, {20, 29}, {20, 30}};
// Column 15 has gates in rows 28 and 30 only.
constexpr Tile kGatesB[] = {{15, 28}, {15, 30}, {30, 24}, {30, 25}, {30, 26}};
constexpr Tile kFireWalls[] = {{10, 24}, {10, 25}, {10, 26}};
constexpr Tile kCandles[] = {{5, 25},  {40, 25}, {30, 21}, {25, 21}, {0, 5}, {25, 5},
                             {10, 29}, {35, 29}, {31, 9},  {37, 9},  {43, 9}};

// Each group's switches stand before the gates that take their list. Doors pair across rooms by
// id: door 9 here leads to (3, 21) in room 104, where that room's door 9 leads back to (38, 18),
// so moving either means editing both files.
constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {38, 18}, {kDown, 104, 3, 21, 9, 1}},
    {place::OBJ_DOOR, {22, 26}, {kUp, 106, 39, 27, 11, Arg::When(kNotSealed)}},
    {place::OBJ_DOOR, {27, 10}, {kUp, 114, 15, 19, 12, Arg::When(kNotSealed)}},
    {place::OBJ_DOOR, {12, 6}, {kUp, 206, 41, 13, 13, Arg::When(kNotSealed)}},
    {place::ENE_EYE, {27, 6}, {0}},
    {place::ENE_EYE, {26, 13}, {1}},
    {place::ENE_PAK, kPaks},
    // orientation, start counter, speed
    {place::ENE_LASERBOX, kLaserBoxes, {0, 0, 1.0}},
    // on-time, colour kind
    {place::OBJ_SWITCH, {2, 17}, {600, 6}, kNoCollapse, JoinSwitchList(kGroupA)},
    {place::OBJ_SWITCH, {8, 5}, {480, 6}, kNoCollapse, JoinSwitchList(kGroupA)},
    {place::OBJ_SWITCH, {17, 9}, {900, 6}, kNoCollapse, JoinSwitchList(kGroupA)},
    {place::OBJ_GATE, kGatesA, {}, kNoCollapse, TakeSwitchList(kGroupA)},
    {place::OBJ_SWITCH, {17, 29}, {420, 3}, kNoCollapse, JoinSwitchList(kGroupB)},
    {place::OBJ_SWITCH, {27, 25}, {120, 3}, kNoCollapse, JoinSwitchList(kGroupB)},
    {place::OBJ_GATE, kGatesB, {}, kNoCollapse, TakeSwitchList(kGroupB)},
    {place::OBJ_FIREWALL, kFireWalls, {0, 1}, kNoCollapse},
    {place::OBJ_CANDLE, kCandles},
};

}  // namespace

std::span<const Placement> Room105Rows() { return kRows; }

// ROOM_TABLE reaches the rows through this function, under the same id 105.
void SetupRoom105() { BuildRoom(105, kRows); }
