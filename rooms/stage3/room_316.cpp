// Room 316: the power room behind room 314. Its switch turns the tower's
// power on and off, and with it the light of every dark room; it fades the
// room's own dark zone as it flips.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kUp = 1;
constexpr int kZone = 0;

constexpr Placement kRows[] = {
    {place::OBJ_DARKZONE, kNoTile, {}, nullptr, PassObject(kZone)},
    {place::OBJ_ELESWITCH, {5, 6.5}, {}, nullptr, TakeObject(kZone)},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {34, 8}, {kUp, 314, 27, 16, 99, 1}},
};

}  // namespace

std::span<const Placement> Room316Rows() { return kRows; }

void SetupRoom316() { BuildRoom(316, kRows); }
