// Room 303: the Life room. While segment 45 waits, the Life board stands on
// rows 7-16 with its talking figure and the segment; in stopped time the
// board comes back with the event's figure once pickup 43 is taken, and the
// doors to rooms 307 and 304 are shut.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr int32_t kSegment = 45;
constexpr int32_t kEventPickup = 43;

constexpr Condition kRunning = AllOf<Clear(kSaveByteTimeStop)>;
constexpr Condition kEventBoard = AllOf<Set(kSaveByteTimeStop), Set(kSaveBytePickupTaken + kEventPickup)>;
constexpr Condition kTalkBoard = AllOf<Clear(kSaveByteTimeStop), Clear(kSaveBytePickupTaken + kSegment)>;

constexpr double kUp = 1, kDown = 0;
constexpr int kBoard = 0;

constexpr Tile kBoardOrigin{0, 7};
constexpr auto kMarkers = AlongRow<3>(35, 6);

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {13, 19}, {kDown, 315, 47, 7, 54, 1}},
    {place::OBJ_DOOR, {41, 15}, {kUp, 307, 22, 28, 53, Arg::When(kRunning)}},
    {place::OBJ_DOOR, {41, 5}, {kDown, 304, 3, 9, 52, Arg::When(kRunning)}},
    // The figures find their board by its slot; without one they are not
    // made.
    {place::OBJ_LIFEGAME, kBoardOrigin, {}, kEventBoard, PassSlot(kBoard)},
    {place::ENE_LIFEGAME2, {25, 12}, {Arg::Slot(kBoard)}, kEventBoard},
    {place::OBJ_LIFEGAME, kBoardOrigin, {}, kTalkBoard, PassSlot(kBoard)},
    // A cell of the board, not a tile.
    {place::ENE_LIFEGAME, {56, 14}, {Arg::Slot(kBoard)}, kTalkBoard},
    // pickup, appear
    {place::ITEM_SEGMENT, {41, 11}, {kSegment, 0}, kTalkBoard},
    {place::OBJ_SAVE, {32, 5}, {}, kRunning},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room303Rows() { return kRows; }

void SetupRoom303() { BuildRoom(303, kRows); }
