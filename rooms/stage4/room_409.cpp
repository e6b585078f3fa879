/*
 * Describes a hall as one constexpr table of placements, which SetupRoom409 hands to BuildRoom and
 * Room409Rows exposes unchanged. Save bytes decide whether the story controller's row applies and
 * whether the doors stand open. Row order matters, since each laser-bit centre is passed on to the
 * Bit rows listed after it.
 */
#include "rooms/stage4/room_409.h"

#include "bosses/observer/observer_conversation.h"
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

// The observer's conversation 81 tells of what the talk here answers.
constexpr int kSaveByteConversation81Told = kObserverToldBase + 81;

constexpr RoomStoryEvent kHallTalk{"w4.sty", kStoryShownRoom409, 60};

const RoomClass kController{"CTLSTAGE_409", MakeFromArgs<CTLSTAGE_409>};

// The shown flag is not tested here: it goes to the base class inside kHallTalk, so this row still
// applies on later visits.
constexpr Condition kTalkWaits = AllOf<Clear(kSaveByteCollapseActive), Set(kSaveByteConversation81Told)>;
// Fills the doors' open argument, not their row condition, so the collapse still has both doors,
// but shut.
constexpr Condition kDoorsOpen = AllOf<Clear(kSaveByteCollapseActive)>;

constexpr double kDown = 0;
// All five centres reuse this one slot, so a group's bits must come before the next centre.
constexpr int kCentre = 0;
// turn (radians a frame), mode, unused, period
constexpr double kSwingMode = 1, kTurnMode = 0;
constexpr double kSwingTurn = 0.0328987, kSwingPeriod = 600;
constexpr double kVariantDashProof = 1;

constexpr Tile kCandles[] = {{5, 10}, {30, 14}, {45, 7}};

// Has no tile of its own, as it takes the centre passed on before it; a full ring of n needs a row
// for each k from 0 to n - 1.
constexpr Placement Bit(int k, int n) {
  return {place::ENE_LASERBIT, kNoTile, {RingAngle(k, n), kVariantDashProof}, nullptr, TakeObject(kCentre)};
}

// In the collapse the header's OBJ_COLLAPSE comes first, before the doors.
constexpr Placement kRows[] = {
    {kController, kNoTile, {}, kTalkWaits},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {6, 15}, {kDown, 407, 25, 12, 64, Arg::When(kDoorsOpen)}},
    {place::OBJ_DOOR, {45, 19}, {kDown, 410, 2, 4, 65, Arg::When(kDoorsOpen)}},
    {place::ENE_LASERBIT_C, {14.5, 7}, {-kSwingTurn, kSwingMode, 0, kSwingPeriod}, nullptr, PassObject(kCentre)},
    Bit(0, 6),
    Bit(1, 6),
    Bit(2, 6),
    Bit(3, 6),
    Bit(4, 6),
    Bit(5, 6),
    {place::ENE_LASERBIT_C, {14.5, 14}, {kSwingTurn, kSwingMode, 0, kSwingPeriod}, nullptr, PassObject(kCentre)},
    Bit(0, 6),
    Bit(1, 6),
    Bit(2, 6),
    Bit(3, 6),
    Bit(4, 6),
    Bit(5, 6),
    {place::ENE_LASERBIT_C, {22, 7}, {std::numbers::pi / 240, kTurnMode, 0, 0}, nullptr, PassObject(kCentre)},
    Bit(0, 3),
    Bit(1, 3),
    Bit(2, 3),
    {place::ENE_LASERBIT_C, {25, 14}, {-std::numbers::pi / 240, kTurnMode, 0, 0}, nullptr, PassObject(kCentre)},
    Bit(0, 3),
    Bit(1, 3),
    Bit(2, 3),
    {place::ENE_LASERBIT_C, {33, 12}, {std::numbers::pi / 300, kTurnMode, 0, 0}, nullptr, PassObject(kCentre)},
    Bit(0, 3),
    Bit(1, 3),
    Bit(2, 3),
    {place::ITEM_BOMBER, {47, 10}},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_ZONDECURSOR, {29, 16}},
};

}  // namespace

CTLSTAGE_409::CTLSTAGE_409() : RoomStoryController(kHallTalk) {}

std::span<const Placement> Room409Rows() { return kRows; }

void SetupRoom409() { BuildRoom(409, kRows); }
