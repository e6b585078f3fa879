// Room 514: the room of the map and door changers. Its two doors share one
// tile: the way back to room 513 is open, the way on to room 515 shut, until
// a whole-screen attack sets the four changers going; 61 frames later the
// room takes chip set 7 and background 7 and the doors swap. Three gates on
// the doors' row open for a switch far above; wall blocks, turrets, swords,
// doppels and line lasers fill the rest.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
constexpr double kShut = 0, kOpen = 1;
constexpr int kSwitch = 0;
// line laser orientation: toward +x, toward -x
constexpr double kRightward = 1, kLeftward = 3;
// turret orientation: upside down
constexpr double kHanging = 2;

// Rows of four still blocks, row by row.
constexpr Tile kStillBlocks[] = {{0, 12}, {10, 12}, {20, 12}, {30, 12}, {0, 18}, {10, 18}, {20, 18}, {30, 18},
                                 {0, 24}, {10, 24}, {20, 24}, {30, 24}, {0, 30}, {10, 30}, {20, 30}, {30, 30}};
constexpr Tile kHighTurrets[] = {{0, 13}, {10, 13}, {20, 13}, {30, 13}};
constexpr Tile kLowTurrets[] = {{0, 19}, {10, 19}, {20, 19}, {30, 19}};
constexpr Tile kSwords[] = {{0, 23}, {10, 23}, {20, 23}, {30, 23}};
constexpr Tile kDoppels[] = {{5, 35}, {15, 35}, {25, 35}, {35, 35}};
constexpr auto kGates = AlongRow<3>(19, 29);

constexpr Placement kRows[] = {
    // No tile: each follows the player.
    {place::OBJ_MAPCHANGER_CHIP, kNoTile},
    {place::OBJ_MAPCHANGER_BG, kNoTile},
    // kind, room, destination tile, door id, open; each door's changer takes it
    {place::OBJ_DOOR, {20, 29}, {kDown, 515, 1, 4, 113, 0}, nullptr, kHoldDoor},
    {place::OBJ_DOORCHANGER, kNoTile, {kOpen}, nullptr, kTakeHeldDoor},
    {place::OBJ_DOOR, {20, 29}, {kUp, 513, 1, 4, 112, 1}, nullptr, kHoldDoor},
    {place::OBJ_DOORCHANGER, kNoTile, {kShut}, nullptr, kTakeHeldDoor},
    // vx, vy, blocks, repeat, unused
    {place::OBJ_FLOORWALL, {0, 6}, {2, 0, 3, 1, 0}},
    {place::OBJ_FLOORWALL, {20, 8.2}, {-2, 0, 3, 1, 0}},
    {place::OBJ_FLOORWALL, kStillBlocks, {0, 0, 1, 0, 0}},
    // orientation
    {place::ENE_FLAK, kHighTurrets, {kHanging}},
    {place::ENE_FLAK, kLowTurrets, {kHanging}},
    {place::ENE_LIVINGSWORD, kSwords},
    {place::ENE_DOPPEL, kDoppels},
    // orientation, dash-proof
    {place::ENE_LASERLINER, {19, 12}, {kLeftward, 1}},
    {place::ENE_LASERLINER, {21, 12}, {kRightward, 1}},
    {place::ENE_LASERLINER, {39, 12}, {kLeftward, 0}},
    {place::ENE_LASERLINER, {1, 12}, {kRightward, 1}},
    {place::ENE_LASERLINER, {19, 18}, {kLeftward, 0}},
    {place::ENE_LASERLINER, {21, 18}, {kRightward, 1}},
    {place::ENE_LASERLINER, {39, 18}, {kLeftward, 1}},
    {place::ENE_LASERLINER, {1, 18}, {kRightward, 1}},
    {place::ENE_LASERLINER, {19, 6}, {kLeftward, 1}},
    {place::ENE_LASERLINER, {21, 6}, {kRightward, 1}},
    // on-time, colour kind
    {place::OBJ_SWITCH, {20, 2}, {720, 6}, nullptr, StartSwitchList(kSwitch)},
    {place::OBJ_GATE, kGates, {}, nullptr, TakeSwitchList(kSwitch)},
    {place::OBJ_MALOBE, {0, 27}},
};

}  // namespace

std::span<const Placement> Room514Rows() { return kRows; }

void SetupRoom514() { BuildRoom(514, kRows); }
