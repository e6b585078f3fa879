// Room 210: the crowded hall past the hub room 208, with the ways on to the
// side room 211 and to room 214 at the edge of stage 2. Its two switches
// answer a strike but hold no gate.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage2/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr int32_t kSein = 11;

constexpr Tile kPaks[] = {{13, 3}, {14, 3}, {15, 3}, {16, 3}, {20, 3}, {21, 3}, {22, 3}, {23, 3}};
constexpr Tile kShadowSwords[] = {{12, 9}, {14, 9}, {22, 9}, {24, 9}};
constexpr Tile kLivingSwords[] = {{0, 52}, {4, 52}, {7, 52}, {10, 52}, {13, 52}, {23, 52}, {26, 52}, {29, 52}};
constexpr Tile kSwitches[] = {{5, 18}, {31, 18}};
constexpr Tile kCandles[] = {{2, 27},  {18, 14}, {18, 4},  {9, 7},   {21, 7},  {13, 15}, {26, 16},
                             {31, 14}, {8, 25},  {12, 25}, {24, 25}, {27, 26}, {5, 37},  {8, 37},
                             {11, 36}, {25, 35}, {28, 37}, {12, 42}, {22, 43}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {18, 9}, {kDown, 214, 6, 23, 45, 1}},
    {place::OBJ_DOOR, {18, 33}, {kUp, 208, 40, 34, 42, 1}},
    {place::OBJ_DOOR, {18, 52}, {kUp, 211, 21, 7, 44, 1}},
    {place::ENE_PAK, kPaks},
    {place::ENE_SHADOWSWORD, kShadowSwords},
    {place::ENE_LIVINGSWORD, kLivingSwords},
    // on-time, colour kind: with no time on, a strike leaves them idle
    {place::OBJ_SWITCH, kSwitches, {0, 7}},
    {place::OBJ_CANDLE, kCandles},
    {place::ITEM_SEIN, {2, 18}, {kSein}},
};

}  // namespace

std::span<const Placement> Room210Rows() { return kRows; }

void SetupRoom210() { BuildRoom(210, kRows); }
