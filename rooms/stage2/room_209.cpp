// Room 209: the cat's dead end off room 208. The cat runs from the ZONDE
// field until it is worn out and then leaves segment 48; a later entry
// finds the segment waiting where the cat first stood, and nothing once the
// segment is taken.
#include "core/savedata/save_bytes.h"
#include "guardians/characters/cat.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr int32_t kSegmentTaken = kSaveBytePickupTaken + kCatSegment;
// A taken segment outweighs the cat's own flag, whatever that holds.
constexpr Condition kCatRoams = AllOf<Clear(kSegmentTaken), Clear(kSaveByteCatCaught)>;
constexpr Condition kSegmentWaits = AllOf<Clear(kSegmentTaken), Set(kSaveByteCatCaught)>;
constexpr double kDown = 0;

constexpr Tile kCandles[] = {{4, 7}, {15, 10}, {32, 9}, {36, 8}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {3, 16}, {kDown, 208, 45, 13, 41, 1}},
    {place::ENE_CAT, {27, 6}, {}, kCatRoams},
    // pickup index, appear
    {place::ITEM_SEGMENT, {27, 5}, {kCatSegment, 1}, kSegmentWaits},
    {place::OBJ_CANDLE, kCandles},
};

}  // namespace

std::span<const Placement> Room209Rows() { return kRows; }

void SetupRoom209() { BuildRoom(209, kRows); }
