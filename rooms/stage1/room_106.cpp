// Room 106: the hub of the later game, nine doors into four stages, three
// save points. While the collapse is sealed only the way back to room 105
// opens and the save points are gone.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr Condition kNotSealed = AllOf<Clear(kSaveByteCollapseSealed)>;
constexpr double kUp = 1, kDown = 0;
constexpr Arg kOpen = Arg::When(kNotSealed);

constexpr Tile kSaves[] = {{13, 23}, {31, 23}, {49, 23}};
constexpr Tile kCandles[] = {{8, 18}, {44, 18}, {26, 18}, {2, 10}, {10, 10}, {20, 10}, {28, 10}, {38, 10}, {46, 10}};
constexpr Tile kMarkers[] = {{13, 13}, {14, 13}, {33, 12}, {31, 7}, {32, 7}, {37, 24}, {38, 24}, {39, 24}, {40, 24}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {39, 27}, {kDown, 105, 22, 26, 11, 1}},
    {place::OBJ_DOOR, {39, 19}, {kUp, 118, 0, 11, 14, kOpen}},
    {place::OBJ_DOOR, {3, 27}, {kDown, 312, 33, 6, 15, kOpen}},
    {place::OBJ_DOOR, {3, 19}, {kUp, 313, 11, 13, 16, kOpen}},
    {place::OBJ_DOOR, {21, 27}, {kDown, 206, 45, 7, 17, kOpen}},
    {place::OBJ_DOOR, {21, 19}, {kUp, 207, 23, 14, 18, kOpen}},
    {place::OBJ_DOOR, {8, 6}, {kDown, 115, 7, 43, 19, kOpen}},
    {place::OBJ_DOOR, {4, 6}, {kUp, 500, 62, 17, 20, kOpen}},
    // Its id lies outside the run the other doors use (byte 396).
    {place::OBJ_DOOR, {53, 12}, {kUp, 521, 39, 5, 121, kOpen}},
    {place::OBJ_SAVE, kSaves, {}, kNotSealed},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room106Rows() { return kRows; }

void SetupRoom106() { BuildRoom(106, kRows); }
