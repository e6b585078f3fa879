// Room 513: the sinking floor and the laser liners. A floor across the whole
// ring rises from the bottom after a second until a floor stop halts it for
// good; turrets ride it; lotuses, line lasers, snowballs and fire gates fill
// the shaft above.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
constexpr double kFloorStop = 0x200;
// line laser orientation: toward +x, toward -x
constexpr double kRightward = 1, kLeftward = 3;
// fire gate orientation: lying flat, travelling along x
constexpr double kFlat = 0;

constexpr Tile kTurrets[] = {{4, 95}, {10, 95}, {16, 95}, {22, 95}, {28, 95}, {34, 95}, {40, 95}};
constexpr Tile kLotuses[] = {{9, 78}, {16, 80}, {24, 77}, {32, 75}, {40, 79}};
constexpr Tile kSnowballs[] = {{3, 30}, {12, 34}, {20, 30}, {28, 33}, {37, 30}};

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {1, 94}, {kUp, 512, 8, 4, 111, 1}},
    {place::OBJ_DOOR, {1, 4}, {kDown, 514, 20, 29, 112, 1}},
    // vx, vy, blocks, repeat, chip mask: 43 blocks, still for good once stopped
    {place::OBJ_FLOOR, {0, 95}, {0, -1, 43, 0, kFloorStop}},
    // orientation
    {place::ENE_FLAK, kTurrets, {0}},
    {place::ENE_LOTUS, kLotuses},
    // orientation, dash-proof
    {place::ENE_LASERLINER, {17, 63}, {kLeftward, 0}},
    {place::ENE_LASERLINER, {29, 54}, {kRightward, 0}},
    {place::ENE_LASERLINER, {13, 47}, {kLeftward, 0}},
    {place::ENE_LASERLINER, {2, 42}, {kRightward, 0}},
    {place::ENE_LASERLINER, {38, 63}, {kLeftward, 0}},
    {place::ENE_LASERLINER, {8, 54}, {kRightward, 0}},
    {place::ENE_LASERLINER, {34, 47}, {kLeftward, 0}},
    {place::ENE_LASERLINER, {23, 42}, {kRightward, 0}},
    // a whole snowball
    {place::ENE_SNOW, kSnowballs, {0}},
    // orientation, speed
    {place::ENE_GATEFIRE, {11, 17}, {kFlat, 2}},
    {place::ENE_GATEFIRE, {32, 17}, {kFlat, 2}},
    {place::ENE_GATEFIRE, {31, 8}, {kFlat, -2}},
    {place::ENE_GATEFIRE, {10, 8}, {kFlat, -2}},
};

}  // namespace

std::span<const Placement> Room513Rows() { return kRows; }

void SetupRoom513() { BuildRoom(513, kRows); }
