// Room 311: the oracle's room above the hub 310, joined to room 320 by a
// second door. Once the oracle's event is done its segment stands in its
// place. Seven floors carry the player across, three obelisks give orbs.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr int32_t kSegment = 49;

constexpr Condition kOracleWaits = AllOf<Clear(kSaveByteOracleTouched)>;
constexpr Condition kOracleGone = AllOf<Set(kSaveByteOracleTouched)>;

constexpr double kUp = 1, kDown = 0;
constexpr Tile kOracleTile{57, 55};

constexpr Tile kFloors[] = {{32, 40}, {52, 50}, {73, 45}, {89, 45}, {83, 21}, {83, 24}, {80, 13}};
constexpr Tile kObelisks[] = {{80.5, 22.5}, {81, 50.5}, {57, 59.5}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {38, 52}, {kDown, 310, 11, 10, 90, 1}},
    {place::OBJ_DOOR, {34, 48}, {kUp, 320, 25, 38, 95, 1}},
    {place::ENE_ORACLE, kOracleTile, {}, kOracleWaits},
    // pickup, appear
    {place::ITEM_SEGMENT, kOracleTile, {kSegment, 1}, kOracleGone},
    // vx, vy, width in tiles, repeat, chip mask: they turn at enemy stops
    {place::OBJ_FLOOR, kFloors, {1, 0, 1, 1, 4}},
    {place::OBJ_MALOBE, kObelisks},
};

}  // namespace

std::span<const Placement> Room311Rows() { return kRows; }

void SetupRoom311() { BuildRoom(311, kRows); }
