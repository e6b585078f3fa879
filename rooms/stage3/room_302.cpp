// Room 302: the lantern guardian's room. In the fight ENE_GENNTOU waits in
// its ring of twelve candles holding the shut door to room 315 and the three
// gates of column 36; once it has fallen the room rebuilds what its fall
// left (the open door, the timed switch that holds the gates, segment 40).
// In stopped time the enemies by the door to room 301 are frozen, that door
// is shut and the guardian is absent.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr int32_t kSegment = 40;

constexpr Condition kStopped = AllOf<Set(kSaveByteTimeStop)>;
constexpr Condition kRunning = AllOf<Clear(kSaveByteTimeStop)>;
constexpr Condition kFight = AllOf<Clear(kSaveByteTimeStop), Clear(kSaveByteGenntouBeaten)>;
constexpr Condition kAfterFight = AllOf<Clear(kSaveByteTimeStop), Set(kSaveByteGenntouBeaten)>;
constexpr Condition kSegmentLeft =
    AllOf<Clear(kSaveByteTimeStop), Set(kSaveByteGenntouBeaten), Clear(kSaveBytePickupTaken + kSegment)>;

constexpr double kUp = 1, kDown = 0;
constexpr int kGuardian = 0;
constexpr int kAfterFightSwitch = 0;

constexpr Tile kEpitaphs[] = {{41, 11}, {41, 19}};
constexpr auto kGates = AlongColumn<3>(36, 25);
constexpr Tile kGuardianTile{18, 15};

// The candle ring, clockwise from the one straight above the lantern, each
// with its beam's direction, pi + k pi / 6 as the lantern's own single floats
// give it.
constexpr Placement Candle(double x, double y, float angle) {
  return {place::ENE_GENNTOU_CANDLE, {x, y}, {angle}, nullptr, KeepForLater(kGuardian)};
}

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {41, 27}, {kDown, 301, 45, 16, 49, Arg::When(kRunning)}},
    {place::ENE_DOPPEL_STOP, {41, 7}, {}, kStopped},
    {place::EYE_TANK_STOP, {41, 15}, {}, kStopped},
    {place::ENE_DOPPEL_STOP, {41, 23}, {}, kStopped},
    {place::ENE_EPITAPH_STOP, kEpitaphs, {}, kStopped},
    {place::ENE_DOPPEL, {41, 7}, {}, kRunning},
    {place::EYE_TANK, {41, 15}, {}, kRunning},
    {place::ENE_DOPPEL, {41, 23}, {}, kRunning},
    {place::ENE_EPITAPH, kEpitaphs, {}, kRunning},
    Candle(18, 6, 3.1415927f),
    Candle(23, 8, 3.6651917f),
    Candle(26, 11, 4.1887903f),
    Candle(27, 15, 4.7123890f),
    Candle(26, 19, 5.2359877f),
    Candle(23, 22, 5.7595868f),
    Candle(18, 24, 6.2831855f),
    Candle(13, 22, 6.8067846f),
    Candle(10, 19, 7.3303833f),
    Candle(9, 15, 7.8539820f),
    Candle(10, 11, 8.3775806f),
    Candle(13, 8, 8.9011793f),
    // The fight: gates with no switch yet, the door shut; the guardian takes
    // the candles, the gates and the door, and opens them when it falls.
    {place::OBJ_GATE, kGates, {}, kFight, KeepForLater(kGuardian)},
    {place::OBJ_DOOR, kGuardianTile, {kUp, 315, 3, 18, 51, 0}, kFight, KeepForLater(kGuardian)},
    {place::ENE_GENNTOU, kGuardianTile, {}, kFight, ReceiveKept(kGuardian)},
    {place::OBJ_DOOR, kGuardianTile, {kUp, 315, 3, 18, 51, 1}, kStopped},
    // After the fight: what its fall left.
    {place::OBJ_DOOR, kGuardianTile, {kUp, 315, 3, 18, 51, 1}, kAfterFight},
    // on-time, colour kind
    {place::OBJ_SWITCH, {18, 20}, {720, 6}, kAfterFight, JoinSwitchList(kAfterFightSwitch)},
    {place::OBJ_GATE, kGates, {}, kAfterFight, TakeSwitchList(kAfterFightSwitch)},
    // pickup, appear
    {place::ITEM_SEGMENT, {18, 11}, {kSegment, 1}, kSegmentLeft},
};

}  // namespace

std::span<const Placement> Room302Rows() { return kRows; }

void SetupRoom302() { BuildRoom(302, kRows); }
