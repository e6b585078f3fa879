// Room 518: the first room of the escape route, behind the core's room. The
// way back is shut; three switches each hold their own gates open for four
// seconds, one of them the single gate of row 19, the other two the column
// of x 33 split between them.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/escape_route.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
constexpr int kSwitch = 0;
constexpr Tile kOuterGates[] = {{33, 18}, {33, 20}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {2, 5}, {kUp, 504, 18, 16, 117, 0}},
    {place::OBJ_DOOR, {5, 23}, {kDown, 519, 5, 5, 118, 1}},
    stage5::kEscapeCollapse,
    {place::OBJ_MALOBE, {5, 3}},
    // on-time, colour kind
    {place::OBJ_SWITCH, {11, 16}, {240, 6}, nullptr, StartSwitchList(kSwitch)},
    {place::OBJ_GATE, {30, 19}, {}, nullptr, TakeSwitchList(kSwitch)},
    {place::OBJ_SWITCH, {18, 17}, {240, 3}, nullptr, StartSwitchList(kSwitch)},
    {place::OBJ_GATE, kOuterGates, {}, nullptr, TakeSwitchList(kSwitch)},
    {place::OBJ_SWITCH, {25, 18}, {240, 5}, nullptr, StartSwitchList(kSwitch)},
    {place::OBJ_GATE, {33, 19}, {}, nullptr, TakeSwitchList(kSwitch)},
};

}  // namespace

std::span<const Placement> Room518Rows() { return kRows; }

void SetupRoom518() { BuildRoom(518, kRows); }
