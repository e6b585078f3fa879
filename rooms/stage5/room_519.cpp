// Room 519: the second room of the escape route, a hall of eyes, eye tanks,
// doppels and two fire gates. The way back is shut.
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/escape_route.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
constexpr double kRightward = 0, kLeftward = 1;

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {5, 5}, {kUp, 518, 5, 23, 118, 0}},
    {place::OBJ_DOOR, {9, 35}, {kDown, 520, 15, 32, 119, 1}},
    stage5::kEscapeCollapse,
    {place::ENE_LIVINGSWORD, {11.5, 7}},
    {place::EYE_TANK, {26, 5}},
    {place::ENE_DOPPEL, {17, 11}},
    {place::ENE_EYE, {31, 12}, {kLeftward}},
    {place::ENE_EYE, {38, 12}, {kRightward}},
    {place::EYE_TANK, {2, 17}},
    {place::EYE_TANK, {22, 17}},
    {place::ENE_EYE, {11, 20}, {kLeftward}},
    {place::ENE_DOPPEL, {3, 23}},
    {place::ENE_DOPPEL, {29, 23}},
    // orientation, speed: travelling along y
    {place::ENE_GATEFIRE, {3, 27}, {1, 1}},
    {place::ENE_GATEFIRE, {3, 33}, {3, 1}},
    {place::ENE_DOPPEL, {20, 35}},
    {place::EYE_TANK, {30, 29}},
};

}  // namespace

std::span<const Placement> Room519Rows() { return kRows; }

void SetupRoom519() { BuildRoom(519, kRows); }
