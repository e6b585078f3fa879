// Room 313: the ice swordsman's room between room 106 and room 500, always
// silent. The swordsman waits holding both doors, the way on to room 500
// shut until he falls; afterwards his segment stands where he waited. In the
// collapse his remains stand in the middle, both doors are shut and the
// escape's last leg runs on to room 103.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr int32_t kSegment = 36;

constexpr Condition kCollapsing = AllOf<Set(kSaveByteCollapseActive)>;
constexpr Condition kRunning = AllOf<Clear(kSaveByteCollapseActive)>;
constexpr Condition kFight = AllOf<Clear(kSaveByteCollapseActive), Clear(kSaveByteEternal2Beaten)>;
constexpr Condition kFallen = AllOf<Clear(kSaveByteCollapseActive), Set(kSaveByteEternal2Beaten)>;

constexpr double kUp = 1, kDown = 0;
constexpr Tile kBossTile{35, 8};

// The collapse object comes first, from the room's header.
constexpr Placement kRows[] = {
    {place::BOSS_ETERNAL2_COLLAPSE, {22.5, 8}, {}, kCollapsing},
    {place::BOSS_ETERNAL2, kBossTile, {}, kFight, kDoorFieldHolder},
    // pickup, appear
    {place::ITEM_SEGMENT, kBossTile, {kSegment, 1}, kFallen},
    // kind, room, destination tile, door id, open: the near door, then the
    // far one
    {place::OBJ_DOOR, {11, 13}, {kDown, 106, 3, 19, 16, Arg::When(kRunning)}, nullptr, kToDoorFields},
    {place::OBJ_DOOR, {35, 13}, {kUp, 500, 34, 17, 100, Arg::When(kFallen)}, nullptr, kToDoorFields},
};

}  // namespace

std::span<const Placement> Room313Rows() { return kRows; }

void SetupRoom313() { BuildRoom(313, kRows); }
