// Room 520: the third room of the escape route, a climb under five hanging
// turrets. The way back is shut.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/escape_route.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
constexpr double kHanging = 2;

constexpr Tile kTurrets[] = {{5, 1}, {11, 1}, {19, 1}, {25, 1}, {31, 1}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {15, 32}, {kUp, 519, 9, 35, 119, 0}},
    {place::OBJ_DOOR, {15, 4}, {kDown, 521, 36, 23, 120, 1}},
    stage5::kEscapeCollapse,
    // orientation
    {place::ENE_FLAK, kTurrets, {kHanging}},
};

}  // namespace

std::span<const Placement> Room520Rows() { return kRows; }

void SetupRoom520() { BuildRoom(520, kRows); }
