// Room 212: reached by two doors from room 205; its dash pickup lies in a
// shaft guarded by flak guns, and its top door leads on to stage 4.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr int32_t kDash = 22;

constexpr Tile kPaks[] = {{22, 13}, {26, 13}, {22, 16}, {26, 16}};
constexpr Tile kUpwardFlaks[] = {{22, 6}, {26, 6}};
constexpr Tile kCandles[] = {{8, 21}, {46, 22}};
constexpr Tile kMarkers[] = {{22, 18}, {22, 19}, {22, 20}, {22, 21}, {22, 25}, {26, 18}, {26, 19},
                             {26, 20}, {26, 21}, {26, 25}, {23, 22}, {24, 22}, {25, 22}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {49, 25}, {kDown, 205, 0, 45, 38, 1}},
    {place::OBJ_DOOR, {24, 25}, {kDown, 205, 22, 43, 39, 1}},
    {place::OBJ_DOOR, {24, 6}, {kUp, 400, 39, 16, 46, 1}},
    {place::ENE_PAK, kPaks},
    // orientation in quarter turns
    {place::ENE_FLAK, {21, 9}, {1}},
    {place::ENE_FLAK, {27, 9}, {3}},
    {place::ENE_FLAK, kUpwardFlaks, {0}},
    {place::OBJ_CANDLE, kCandles},
    {place::ITEM_DASH, {24, 10}, {kDash}},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room212Rows() { return kRows; }

void SetupRoom212() { BuildRoom(212, kRows); }
