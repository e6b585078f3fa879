// Room 314: the three-bit boss's dark room. Two doors at column 6 lead to
// rooms 318 and 307; the third, on to room 316, is the boss's: shut while it
// waits, opened when it falls. Afterwards the room builds what the fall
// left: segment 41 and two switches that only take a strike.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr int32_t kSegment = 41;

constexpr Condition kBossWaits = AllOf<Clear(kSaveByteTzsBeaten)>;
constexpr Condition kFallen = AllOf<Set(kSaveByteTzsBeaten)>;
constexpr Condition kSegmentLeft = AllOf<Set(kSaveByteTzsBeaten), Clear(kSaveBytePickupTaken + kSegment)>;

constexpr double kUp = 1, kDown = 0;
constexpr int kBoss = 0;

constexpr Tile kCandles[] = {{3, 12}, {9, 12}};
constexpr Tile kSwitches[] = {{25, 14}, {29, 14}};

constexpr Placement kRows[] = {
    {place::OBJ_DARKZONE, kNoTile},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {6, 9}, {kUp, 318, 43, 21, 98, 1}},
    {place::OBJ_DOOR, {6, 16}, {kDown, 307, 0, 5, 84, 1}},
    {place::ENE_ELELINER, {8, 6}},
    {place::OBJ_CANDLE, kCandles},
    // Made before the boss, which takes it as its exit.
    {place::OBJ_DOOR, {27, 16}, {kDown, 316, 34, 8, 99, Arg::When(kFallen)}, nullptr, KeepForLater(kBoss)},
    {place::BOSS_TZS, {27, 13}, {}, kBossWaits, ReceiveKept(kBoss)},
    // pickup, appear
    {place::ITEM_SEGMENT, {27, 12}, {kSegment, 1}, kSegmentLeft},
    // on-time, colour kind
    {place::OBJ_SWITCH, kSwitches, {0, 7}, kFallen},
};

}  // namespace

std::span<const Placement> Room314Rows() { return kRows; }

void SetupRoom314() { BuildRoom(314, kRows); }
