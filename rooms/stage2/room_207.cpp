// Room 207: the eternal's room between stage 1 (room 106) and stage 5
// (room 500). While the guardian stands, the way on to room 500 stays shut
// and both doors are handed to it: it shuts the entrance when its fight
// starts and opens both at its fall. Afterwards the room is an open passage.
// The room is always silent; the guardian brings its own music.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr Condition kGuardianWaits = AllOf<Clear(kSaveByteEternalBeaten)>;
constexpr Condition kGuardianBeaten = AllOf<Set(kSaveByteEternalBeaten)>;
constexpr double kUp = 1, kDown = 0;

// The doors are made in either variant; while the guardian stands they fill
// its entrance and exit fields in this order. With no guardian made the
// links are simply dropped.
constexpr Placement kRows[] = {
    {place::ENE_ETERNAL, {41, 10}, {}, kGuardianWaits, kDoorFieldHolder},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {23, 14}, {kDown, 106, 21, 19, 18, 1}, nullptr, kToDoorFields},
    {place::OBJ_DOOR, {49, 14}, {kUp, 500, 30, 17, 40, Arg::When(kGuardianBeaten)}, nullptr, kToDoorFields},
};

}  // namespace

std::span<const Placement> Room207Rows() { return kRows; }

void SetupRoom207() { BuildRoom(207, kRows); }
