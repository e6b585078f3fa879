// Room 407: the machinery's room between rooms 403 and 409, silent on every
// entry (the machinery plays its own track). The fight, then the wreck,
// which once struck leaves segment 38, then the segment alone. The doors are
// always made open: the machinery shuts them itself.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

constexpr int32_t kSegment = 38;

constexpr Condition kFight = AllOf<Clear(kSaveByteMachineryRemainsSearched), Clear(kSaveByteMachineryBeaten)>;
constexpr Condition kWreck = AllOf<Clear(kSaveByteMachineryRemainsSearched), Set(kSaveByteMachineryBeaten)>;
constexpr Condition kSegmentLeft =
    AllOf<Set(kSaveByteMachineryRemainsSearched), Clear(kSaveBytePickupTaken + kSegment)>;

constexpr double kUp = 1, kDown = 0;

constexpr Placement kRows[] = {
    {place::BOSS_MACHINERY, {25, 11}, {}, kFight, kDoorFieldHolder},
    // kind, room, destination tile, door id, open: the near door, then the
    // far one
    {place::OBJ_DOOR, {1, 12}, {kDown, 403, 3, 7, 62, 1}, nullptr, kToDoorFields},
    {place::OBJ_DOOR, {25, 12}, {kUp, 409, 6, 15, 64, 1}, nullptr, kToDoorFields},
    {place::BOSS_MACHINERY_DEAD, {28, 12}, {}, kWreck},
    // pickup, appear
    {place::ITEM_SEGMENT, {28, 10}, {kSegment, 1}, kSegmentLeft},
};

}  // namespace

std::span<const Placement> Room407Rows() { return kRows; }

void SetupRoom407() { BuildRoom(407, kRows); }
