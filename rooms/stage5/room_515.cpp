// Room 515: the shaft with the riding floor. A floor as wide as the ring is
// made under the top door or at the bottom, by where the player arrives; it
// carries him down after a second and stops for good at the bottom. The
// door back up to room 514 is shut for good.
#include "player/my_status.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
constexpr double kEnemyWalls = 4;
// Row 90: the door from room 516 puts him far below it, the door from room
// 514 far above.
constexpr float kLowArrival = 3600;
// line laser orientation: toward +x, toward -x
constexpr double kRightward = 1, kLeftward = 3;

bool ArrivedLow() { return gamePlayer.y > kLowArrival; }

constexpr Tile kTurrets[] = {{4, 95}, {10, 95}, {16, 95}, {22, 95}, {28, 95}, {34, 95}, {40, 95}};
constexpr Tile kRightBoxes[] = {{8, 7}, {22, 7}, {36, 7}};
constexpr Tile kLeftBoxes[] = {{1, 16}, {15, 16}, {29, 16}};
constexpr Tile kSnowballs[] = {{9, 78}, {16, 80}, {24, 77}, {32, 75}, {40, 79}};
constexpr Tile kLotuses[] = {{3, 30}, {12, 34}, {20, 30}, {28, 33}, {37, 30}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {1, 4}, {kUp, 514, 20, 29, 113, 0}},
    {place::OBJ_DOOR, {1, 94}, {kDown, 516, 8, 4, 114, 1}},
    // vx, vy, blocks, repeat, chip mask: one of the two
    {place::OBJ_FLOOR, {0, 95}, {0, 1, 42, 0, kEnemyWalls}, ArrivedLow},
    {place::OBJ_FLOOR, {0, 5}, {0, 1, 42, 0, kEnemyWalls}, Not<ArrivedLow>},
    // orientation
    {place::ENE_FLAK, kTurrets, {0}},
    // direction, first frame count, speed: sliding along x
    {place::ENE_LASERBOX, kRightBoxes, {0, 0, 2}},
    {place::ENE_LASERBOX, kLeftBoxes, {0, 0, -2}},
    // a whole snowball
    {place::ENE_SNOW, kSnowballs, {0}},
    // orientation, dash-proof
    {place::ENE_LASERLINER, {17, 63}, {kLeftward, 1}},
    {place::ENE_LASERLINER, {29, 54}, {kRightward, 1}},
    {place::ENE_LASERLINER, {13, 47}, {kLeftward, 1}},
    {place::ENE_LASERLINER, {2, 42}, {kRightward, 1}},
    {place::ENE_LASERLINER, {38, 63}, {kLeftward, 1}},
    {place::ENE_LASERLINER, {8, 54}, {kRightward, 1}},
    {place::ENE_LASERLINER, {34, 47}, {kLeftward, 1}},
    {place::ENE_LASERLINER, {23, 42}, {kRightward, 1}},
    {place::ENE_LOTUS, kLotuses},
};

}  // namespace

std::span<const Placement> Room515Rows() { return kRows; }

void SetupRoom515() { BuildRoom(515, kRows); }
