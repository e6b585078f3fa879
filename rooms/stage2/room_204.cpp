// Room 204: the dividing gate's arena between room 203 and room 205. The
// gate waits only once the warp switch is on and until it falls; without
// the switch the room is an open passage. Silent in every variant: the gate
// brings its own music.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr int32_t kSegment = 37;

constexpr Condition kGateWaits = AllOf<Clear(kSaveByteDivideGateBeaten), Set(kSaveByteWarpSwitchOn)>;
// Left for a return after a fight in which it was not picked up.
constexpr Condition kSegmentLeft = AllOf<Set(kSaveByteDivideGateBeaten), Clear(kSaveBytePickupTaken + kSegment)>;

// Struck, they light and go dark again at once: no gate listens to them.
constexpr Tile kSwitches[] = {{9, 17}, {12, 14}, {19, 17}, {22, 14}, {29, 17}, {32, 14}, {39, 17}, {2, 14}};

// The doors are the same in every variant; while the gate waits they go
// into its fields (entrance, then exit) and the exit starts shut. Without
// the gate there is no holder and the links are dropped.
constexpr Placement kRows[] = {
    {place::BOSS_DIVIDEGATE, {26, 8}, {}, kGateWaits, kDoorFieldHolder},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {6, 20}, {kDown, 203, 22, 36, 35, 1}, nullptr, kToDoorFields},
    {place::OBJ_DOOR, {26, 20}, {kUp, 205, 0, 10, 36, Arg::When(Not<kGateWaits>)}, nullptr, kToDoorFields},
    // pickup index, appear
    {place::ITEM_SEGMENT, {26, 16}, {kSegment, 1}, kSegmentLeft},
    // on-time, colour kind
    {place::OBJ_SWITCH, kSwitches, {0, 7}},
};

}  // namespace

std::span<const Placement> Room204Rows() { return kRows; }

void SetupRoom204() { BuildRoom(204, kRows); }
