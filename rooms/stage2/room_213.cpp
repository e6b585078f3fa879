// Room 213: a dead end off room 214. The STONE WILL lies past five electric
// walls; the first two are live only if the power was on when the room was
// entered, the last three always are and give way to the plasma beam alone.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr double kUp = 1;
constexpr double kDownward = 0;  // the chain runs toward greater y

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {4, 11}, {kUp, 214, 34, 30, 81, 1}},
    // orientation, segments, always-on
    {place::OBJ_ELEWALL, {10, 7}, {kDownward, 4, 0}},
    {place::OBJ_ELEWALL, {16, 9}, {kDownward, 2, 0}},
    {place::OBJ_ELEWALL, {22, 10}, {kDownward, 4, 1}},
    {place::OBJ_ELEWALL, {27, 6}, {kDownward, 6, 1}},
    {place::OBJ_ELEWALL, {29, 4}, {kDownward, 10, 1}},
    {place::ITEM_NEEDLE, {34, 10}},
};

}  // namespace

std::span<const Placement> Room213Rows() { return kRows; }

void SetupRoom213() { BuildRoom(213, kRows); }
