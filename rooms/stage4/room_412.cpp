// Room 412: the crossing below room 410, with doors to rooms 400 and 413 and
// down to room 501, the way on to stage 5. Two controllers, each driven by
// a single colour switch, swap 78 colour gates, most in columns three tiles
// high.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr int kFirst = 0, kSecond = 1;

// The top tile of each column; the columns grow a row a pass, three passes.
constexpr std::array<Tile, 9> kFirstShut{
    {{2, 6}, {2, 10}, {8, 2}, {8, 10}, {8, 14}, {18, 14}, {23, 2}, {27, 6}, {42, 6}}};
constexpr std::array<Tile, 6> kFirstOpen{{{17, 6}, {23, 6}, {27, 10}, {27, 14}, {33, 6}, {38, 2}}};
constexpr std::array<Tile, 5> kSecondOpen{{{12, 10}, {27, 2}, {33, 14}, {48, 6}, {48, 14}}};
constexpr std::array<Tile, 3> kSecondShut{{{2, 14}, {48, 2}, {48, 10}}};

constexpr auto kFirstShut1 = Shifted(kFirstShut, 0, 1);
constexpr auto kFirstOpen1 = Shifted(kFirstOpen, 0, 1);
constexpr auto kFirstShut2 = Shifted(kFirstShut, 0, 2);
constexpr auto kFirstOpen2 = Shifted(kFirstOpen, 0, 2);
constexpr Tile kFirstPairOpen[] = {{33, 10}, {33, 12}, {42, 10}, {42, 12}};
constexpr Tile kFirstPairShut[] = {{33, 11}, {42, 11}};
constexpr auto kSecondOpen1 = Shifted(kSecondOpen, 0, 1);
constexpr auto kSecondShut1 = Shifted(kSecondShut, 0, 1);
constexpr auto kSecondOpen2 = Shifted(kSecondOpen, 0, 2);
constexpr auto kSecondShut2 = Shifted(kSecondShut, 0, 2);
constexpr Tile kSecondPairShut[] = {{38, 10}, {38, 12}};
constexpr Tile kMarkers[] = {{22, 17}, {23, 17}, {22, 18}, {23, 18}, {37, 10}, {37, 11}, {37, 12}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {0, 4}, {kUp, 410, 21, 64, 67, 1}},
    {place::OBJ_DOOR, {0, 16}, {kDown, 400, 15, 4, 70, 1}},
    {place::OBJ_DOOR, {40, 12}, {kDown, 413, 5, 33, 68, 1}},
    {place::OBJ_DOOR, {22.5, 22}, {kDown, 501, 4, 23, 72, 1}},
    // colour kinds of its two states
    {place::OBJ_SWITCH2_CTR, kNoTile, {1, 2}, nullptr, PassSlot(kFirst)},
    {place::OBJ_SWITCH2, {25, 3}, {Arg::Slot(kFirst)}},
    {place::OBJ_GATE2, kFirstShut, place::ColourGate(kFirst, 1)},
    {place::OBJ_GATE2, kFirstOpen, place::ColourGate(kFirst, 0)},
    {place::OBJ_GATE2, kFirstShut1, place::ColourGate(kFirst, 1)},
    {place::OBJ_GATE2, kFirstOpen1, place::ColourGate(kFirst, 0)},
    {place::OBJ_GATE2, kFirstShut2, place::ColourGate(kFirst, 1)},
    {place::OBJ_GATE2, kFirstOpen2, place::ColourGate(kFirst, 0)},
    {place::OBJ_GATE2, kFirstPairOpen, place::ColourGate(kFirst, 0)},
    {place::OBJ_GATE2, kFirstPairShut, place::ColourGate(kFirst, 1)},
    {place::OBJ_SWITCH2_CTR, kNoTile, {5, 3}, nullptr, PassSlot(kSecond)},
    {place::OBJ_SWITCH2, {0, 11}, {Arg::Slot(kSecond)}},
    {place::OBJ_GATE2, kSecondOpen, place::ColourGate(kSecond, 0)},
    {place::OBJ_GATE2, kSecondShut, place::ColourGate(kSecond, 1)},
    {place::OBJ_GATE2, kSecondOpen1, place::ColourGate(kSecond, 0)},
    {place::OBJ_GATE2, kSecondShut1, place::ColourGate(kSecond, 1)},
    {place::OBJ_GATE2, kSecondOpen2, place::ColourGate(kSecond, 0)},
    {place::OBJ_GATE2, kSecondShut2, place::ColourGate(kSecond, 1)},
    {place::OBJ_GATE2, kSecondPairShut, place::ColourGate(kSecond, 1)},
    {place::OBJ_GATE2, {38, 11}, place::ColourGate(kSecond, 0)},
    // orientation, segments, always on
    {place::OBJ_ELEWALL, {24, 20}, {3, 6, 0}},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room412Rows() { return kRows; }

void SetupRoom412() { BuildRoom(412, kRows); }
