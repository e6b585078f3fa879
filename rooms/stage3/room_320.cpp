// Room 320: a dark room whose middle is a band of gates across rows 19-22,
// held open by three groups of timed switches, each group its own gates.
// While the warp switch of room 304 is off, five warps on row 29 lift the
// player to row 4 of their own column.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"

namespace {

constexpr double kDown = 0;
constexpr int kWhiteGroup = 0, kGreenGroup = 1, kMagentaGroup = 2;

// to room, destination tile, sealed, touch scale
constexpr Placement Warp(double x) {
  return {place::OBJ_WARP, {x, 29}, {320, x, 4, Arg::SaveByte(kSaveByteWarpSwitchOn), 60}};
}

constexpr Tile kShadows[] = {{19, 43}, {25, 43}, {31, 43}};
constexpr Tile kWalls[] = {{24, 35}, {26, 35}};
constexpr Tile kWhiteSwitches[] = {{5, 15}, {27, 7}, {29, 13}};
constexpr auto kWhiteGates = Join(std::array<Tile, 2>{{{0, 20}, {0, 22}}}, AlongColumn<4>(10, 19),
                                  AlongColumn<4>(28, 19), std::array<Tile, 2>{{{34, 19}, {34, 21}}});
constexpr Tile kGreenSwitches[] = {{5, 19}, {19, 13}, {37, 3}};
constexpr auto kGreenGates =
    Join(std::array<Tile, 2>{{{0, 19}, {0, 21}}}, AlongColumn<4>(3, 19), AlongColumn<4>(7, 19), AlongColumn<4>(22, 19));
constexpr Tile kMagentaSwitches[] = {{12, 11}, {14, 11}, {33, 13}};
constexpr auto kMagentaGates = Join(AlongColumn<4>(16, 19), std::array<Tile, 2>{{{34, 20}, {34, 22}}});
constexpr Tile kCandles[] = {{3, 4}, {7, 4}, {3, 15}, {7, 15}, {2, 41}, {8, 41}};
constexpr Tile kStrikeSwitches[] = {{1, 4},  {9, 4},  {11, 5}, {15, 5}, {17, 4}, {21, 4},
                                    {23, 5}, {27, 5}, {29, 4}, {33, 4}, {35, 5}, {39, 5}};

constexpr Placement kRows[] = {
    {place::OBJ_DARKZONE, kNoTile},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {5, 5}, {kDown, 310, 1, 41, 93, 1}},
    {place::OBJ_DOOR, {5, 43}, {kDown, 310, 11, 41, 94, 1}},
    {place::OBJ_DOOR, {5, 22}, {kDown, 319, 6, 38, 96, 1}},
    {place::OBJ_DOOR, {25, 38}, {kDown, 311, 34, 48, 95, 1}},
    Warp(13),
    Warp(19),
    Warp(25),
    Warp(31),
    Warp(37),
    // hp: 0 for a whole snowball
    {place::ENE_SNOW, {5, 30}, {0}},
    // on-time, colour kind
    {place::OBJ_SWITCH, {13, 31}, {0, 7}},
    {place::ENE_SNOW, {19, 31}, {0}},
    {place::OBJ_MALOBE, {25, 31}},
    {place::ENE_SNOW, {31, 31}, {0}},
    {place::OBJ_SWITCH, {37, 31}, {0, 7}},
    {place::ENE_SHADOW, kShadows},
    // orientation, segments, always on
    {place::OBJ_ELEWALL, kWalls, {0, 6, 0}},
    {place::OBJ_SWITCH, kWhiteSwitches, {180, 6}, nullptr, JoinSwitchList(kWhiteGroup)},
    {place::OBJ_SWITCH, {37, 17}, {120, 6}, nullptr, JoinSwitchList(kWhiteGroup)},
    {place::OBJ_GATE, kWhiteGates, {}, nullptr, TakeSwitchList(kWhiteGroup)},
    {place::OBJ_SWITCH, kGreenSwitches, {180, 2}, nullptr, JoinSwitchList(kGreenGroup)},
    {place::OBJ_GATE, kGreenGates, {}, nullptr, TakeSwitchList(kGreenGroup)},
    {place::OBJ_SWITCH, kMagentaSwitches, {180, 5}, nullptr, JoinSwitchList(kMagentaGroup)},
    {place::OBJ_GATE, kMagentaGates, {}, nullptr, TakeSwitchList(kMagentaGroup)},
    {place::OBJ_CANDLE, kCandles},
    {place::OBJ_SWITCH, kStrikeSwitches, {0, 7}},
};

}  // namespace

std::span<const Placement> Room320Rows() { return kRows; }

void SetupRoom320() { BuildRoom(320, kRows); }
