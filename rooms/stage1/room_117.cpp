// Room 117: the silent clock room behind room 120. During the collapse
// escape, outside the time stop, its door starts shut and the clock event
// decides when it opens.
#include "core/savedata/save_bytes.h"
#include "core/world/session_globals.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr double kDown = 0;

bool DoorStartsOpen() { return escapeCountdown == 0.0f || SaveData.byte(kSaveByteTimeStop) != 0; }

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open; it stands at x = 0
    {place::OBJ_DOOR, {-0.5, 12}, {kDown, 120, 16, 13, 123, Arg::When(DoorStartsOpen)}, nullptr, kHoldDoor},
    {place::OBJ_CLOCK, kNoTile, {}, nullptr, kTakeHeldDoor},
};

}  // namespace

std::span<const Placement> Room117Rows() { return kRows; }

void SetupRoom117() { BuildRoom(117, kRows); }
