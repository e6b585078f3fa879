// Room 201: the crossroads to rooms 202 and 203. While the tower collapses it
// is the first room of the escape ending: its header makes the collapse
// object and starts the escape's step, and the three doors stay shut.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr Condition kStanding = AllOf<Clear(kSaveByteCollapseActive)>;
constexpr double kUp = 1, kDown = 0;

constexpr Tile kSwords[] = {{17, 29}, {25, 24}, {39, 28}, {1, 23}, {45, 21}, {33, 18}, {24, 14}, {37, 12}, {49, 36}};
// The first and the fifth share a tile: two candles, each struck on its own.
constexpr Tile kCandles[] = {{3, 19}, {8, 32}, {24, 31}, {30, 11}, {3, 19}, {35, 33}, {43, 9}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {11, 9}, {kUp, 203, 22, 8, 33, Arg::When(kStanding)}},
    {place::OBJ_DOOR, {22, 36}, {kDown, 200, 26, 7, 31, Arg::When(kStanding)}},
    {place::OBJ_DOOR, {13, 21}, {kUp, 202, 3, 10, 34, Arg::When(kStanding)}},
    {place::ENE_LIVINGSWORD, kSwords},
    {place::OBJ_CANDLE, kCandles},
};

}  // namespace

std::span<const Placement> Room201Rows() { return kRows; }

void SetupRoom201() { BuildRoom(201, kRows); }
