// Room 110: the shadow gate's room. Before its defeat the door to room 111
// is shut and handed to the guardian, which opens it when it falls; after,
// the room places what the guardian left: a save point, the open door and,
// until taken, its segment.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr int32_t kSegment = 39;
constexpr Condition kGuarded = AllOf<Clear(kSaveByteShadowGateBeaten)>;
constexpr Condition kBeaten = AllOf<Set(kSaveByteShadowGateBeaten)>;
constexpr Condition kSegmentLeft = AllOf<Set(kSaveByteShadowGateBeaten), Clear(kSaveBytePickupTaken + kSegment)>;
constexpr double kUp = 1, kDown = 0;

constexpr Tile kTanks[] = {{13, 10}, {20, 10}, {27, 10}, {13, 4}, {20, 4}, {27, 4}};
constexpr Tile kCandles[] = {{5, 5}, {9, 5}, {11, 8}, {14, 8}, {18, 8}, {21, 8}, {25, 8}, {28, 8}, {44, 5}, {48, 5}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {2, 13}, {kUp, 109, 22, 37, 25, 1}},
    {place::EYE_TANK, kTanks},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_DOOR, {46, 8}, {kDown, 111, 2, 27, 27, 0}, kGuarded, kHoldDoor},
    {place::SHADOW_GATE, {42, 9}, {}, kGuarded, kTakeHeldDoor},
    {place::OBJ_SAVE, {7, 8}, {}, kBeaten},
    {place::OBJ_DOOR, {46, 8}, {kDown, 111, 2, 27, 27, 1}, kBeaten},
    {place::ITEM_SEGMENT, {41, 4}, {kSegment, 1}, kSegmentLeft},
};

}  // namespace

std::span<const Placement> Room110Rows() { return kRows; }

void SetupRoom110() { BuildRoom(110, kRows); }
