// Room 405: the eater's room off the hub 401. The eater holds both doors,
// the far one to room 403 shut until it falls; it leaves no pickup.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

constexpr Condition kBossWaits = AllOf<Clear(kSaveByteEaterBeaten)>;
constexpr Condition kFallen = AllOf<Set(kSaveByteEaterBeaten)>;

constexpr double kUp = 1, kDown = 0;

constexpr Placement kRows[] = {
    {place::BOSS_EATER, {20, 2}, {}, kBossWaits, kDoorFieldHolder},
    // kind, room, destination tile, door id, open: the near door, then the
    // far one
    {place::OBJ_DOOR, {1, 11}, {kDown, 401, 20, 7, 58, 1}, nullptr, kToDoorFields},
    {place::OBJ_DOOR, {20, 11}, {kUp, 403, 38, 37, 61, Arg::When(kFallen)}, nullptr, kToDoorFields},
};

}  // namespace

std::span<const Placement> Room405Rows() { return kRows; }

void SetupRoom405() { BuildRoom(405, kRows); }
