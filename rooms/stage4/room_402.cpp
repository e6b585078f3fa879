// Room 402: the flower's room off the hub 401. The flower holds both doors,
// the far one to room 403 shut until it falls.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

constexpr Condition kBossWaits = AllOf<Clear(kSaveByteFlowerBeaten)>;
constexpr Condition kFallen = AllOf<Set(kSaveByteFlowerBeaten)>;

constexpr double kUp = 1, kDown = 0;

constexpr Placement kRows[] = {
    {place::BOSS_FLOWER, {23, 6}, {}, kBossWaits, kDoorFieldHolder},
    // kind, room, destination tile, door id, open: the near door, then the
    // far one
    {place::OBJ_DOOR, {1, 11}, {kDown, 401, 21, 14, 56, 1}, nullptr, kToDoorFields},
    {place::OBJ_DOOR, {23, 11}, {kUp, 403, 52, 58, 59, Arg::When(kFallen)}, nullptr, kToDoorFields},
};

}  // namespace

std::span<const Placement> Room402Rows() { return kRows; }

void SetupRoom402() { BuildRoom(402, kRows); }
