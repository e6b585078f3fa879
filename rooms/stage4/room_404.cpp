// Room 404: the twin snakes' room. Their controller holds both doors, the
// far one back to the hub 401 shut until they fall; afterwards their
// segment waits on the arena's floor.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

constexpr int32_t kSegment = 42;

constexpr Condition kBossWaits = AllOf<Clear(kSaveByteSnakeBeaten)>;
constexpr Condition kFallen = AllOf<Set(kSaveByteSnakeBeaten)>;

constexpr double kUp = 1, kDown = 0;

constexpr Placement kRows[] = {
    {place::BOSS_SNAKE_CONTROL, {22, 10}, {}, kBossWaits, kDoorFieldHolder},
    // pickup, appear
    {place::ITEM_SEGMENT, {22, 17}, {kSegment, 1}, kFallen},
    // kind, room, destination tile, door id, open: the near door, then the
    // far one
    {place::OBJ_DOOR, {1, 15}, {kUp, 403, 30, 28, 60, 1}, nullptr, kToDoorFields},
    {place::OBJ_DOOR, {22, 15}, {kDown, 401, 34, 49, 57, Arg::When(kFallen)}, nullptr, kToDoorFields},
};

}  // namespace

std::span<const Placement> Room404Rows() { return kRows; }

void SetupRoom404() { BuildRoom(404, kRows); }
