// Room 711: the orb field. Six narrow floors rise from the room's bottom as
// soon as it is built and never stop, through 1000 orbs of LIFE and SEIN.
#include "core/map/map_data.h"
#include "core/world/sprite_helpers.h"
#include "objects/obj_exfloor.h"
#include "rooms/final/floor_sequencers.h"
#include "rooms/final/room_rows.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

const RoomClass kController{"CTLSTAGE_711", MakeFromArgs<CTLSTAGE_711>,
                            [](OBJ_STATUS& holder, int32_t field, OBJ_STATUS& floor) {
                              static_cast<CTLSTAGE_711&>(holder).TakeFloor(field, floor);
                            }};

constexpr int kFloors = 0;

// Anywhere round the ring, from y 600 to 3800; y is drawn before x.
constexpr TileSource kOrbs{[] { return 1000; },
                           [](int32_t, Tile& tile, Args&) {
                             const float y = RandUnit() * 3200 + 600;
                             const float x = RandUnit() * static_cast<float>(gameMap.circumference);
                             tile = {x, y};
                           }};

constexpr Tile kFloorTiles[] = {{1, 124.5}, {8, 124.5}, {15, 124.5}, {22, 124.5}, {29, 124.5}, {36, 124.5}};

constexpr Placement kRows[] = {
    {place::OBJ_WARP2, kEveryOtherColumn<12>, {712, Arg::TileX(), 123, 2, 40}},
    // vx, vy, width, height, push side
    {place::OBJ_EXFLOOR, kFloorTiles, {0, -16, 1, 2, kPushAbove}, nullptr, KeepForLater(kFloors)},
    {kController, kNoTile, {}, nullptr, ReceiveKept(kFloors)},
    // (x, y in pixels,) launch speed
    {place::OBJ_MAL2, kOrbs, {0}},
};

}  // namespace

std::span<const Placement> Room711Rows() { return kRows; }

void SetupRoom711() { BuildRoom(711, kRows); }
