// Room 115: the FORCE FIELD's room, between rooms 100, 102 and 106. A timed
// switch holds a column of gates open; two colour switches swap which of two
// gate rows is open; moving walls and floors, laser boxes. The same in every
// state of the game.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr double kUp = 1, kDown = 0;
constexpr int kTimedGroup = 0;

constexpr Tile kPaks[] = {{40, 17}, {26, 29}};
constexpr Tile kTanks[] = {{31, 19}, {33, 31}};
constexpr Tile kTopBoxes[] = {{0, 1},  {4, 1},  {8, 1},  {12, 1}, {16, 1}, {20, 1}, {24, 1}, {28, 1},
                              {32, 1}, {36, 1}, {40, 1}, {44, 1}, {48, 1}, {52, 1}, {56, 1}};
constexpr Tile kCandles[] = {{8, 23}, {33, 17}, {33, 29}};
constexpr Tile kTimedGates[] = {{23, 4}, {23, 5}, {23, 6}, {23, 7}, {23, 8}};
constexpr Tile kColourSwitches[] = {{8, 6}, {7, 40}};
constexpr Tile kRowOpenFirst[] = {{18, 9}, {19, 9}, {20, 9}, {21, 9}, {22, 9}};
constexpr Tile kColumnOpenSecond[] = {{17, 39}, {17, 40}, {17, 41}, {17, 42}, {17, 43}};
constexpr Tile kMarkers[] = {{41, 21}, {39, 23}, {42, 25}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {26, 37}, {kDown, 100, 33.5, 4, 2, 1}},
    {place::OBJ_DOOR, {7, 43}, {kUp, 106, 8, 6, 19, 1}},
    {place::OBJ_DOOR, {40, 8}, {kDown, 102, 65, 8, 8, 1}},
    {place::ENE_PAK, kPaks},
    {place::EYE_TANK, kTanks},
    // orientation, start counter, speed
    {place::ENE_LASERBOX, kTopBoxes, {0, 0, 1.0}},
    {place::ENE_LASERBOX, {50, 12}, {3, 0, 1.0}},
    {place::ENE_LASERBOX, {50, 17}, {3, 0, -1.0}},
    {place::ENE_LASERBOX, {50, 20}, {3, 0, 1.0}},
    {place::ENE_LASERBOX, {50, 26}, {3, 0, -1.0}},
    {place::ENE_LASERBOX, {50, 29}, {3, 0, 1.0}},
    {place::ENE_LASERBOX, {50, 35}, {3, 0, -1.0}},
    {place::ENE_LASERBOX, {50, 38}, {3, 0, 1.0}},
    // orientation, variant; on the last box's tile
    {place::OBJ_FIREWALL, {50, 38}, {1, 0}},
    {place::OBJ_CANDLE, kCandles},
    // on-time, colour kind
    {place::OBJ_SWITCH, {35, 23}, {1080, 6}, nullptr, JoinSwitchList(kTimedGroup)},
    {place::OBJ_GATE, kTimedGates, {}, nullptr, TakeSwitchList(kTimedGroup)},
    // colour kinds
    {place::OBJ_SWITCH2_CTR, kNoTile, {5, 3}, nullptr, kColourController},
    {place::OBJ_SWITCH2, kColourSwitches, {Arg::Controller()}},
    // controller, open state
    {place::OBJ_GATE2, kRowOpenFirst, {Arg::Controller(), 0}},
    {place::OBJ_GATE2, kColumnOpenSecond, {Arg::Controller(), 1}},
    {place::ITEM_FORCE, {38, 42}},
    // vx, vy, width in tiles, repeat, unused
    {place::OBJ_FLOORWALL, {20, 11}, {1, 0, 2, 1, 0}},
    {place::OBJ_FLOORWALL, {20, 15}, {-1, 0, 2, 1, 0}},
    {place::OBJ_FLOORWALL, {20, 19}, {1, 0, 2, 1, 0}},
    // vx, vy, width in tiles, repeat, chip mask
    {place::OBJ_FLOOR, {54, 20}, {1, 0, 2, 1, 4}},
    {place::OBJ_FLOOR, {54, 29}, {1, 0, 2, 1, 4}},
    {place::OBJ_FLOOR, {56, 42}, {-1, 0, 2, 1, 4}},
    {place::OBJ_ZONDECURSOR, kMarkers},
};

}  // namespace

std::span<const Placement> Room115Rows() { return kRows; }

void SetupRoom115() { BuildRoom(115, kRows); }
