// Room 705: 180 snowballs scattered over the ring, denser toward its
// centre, on the way to the warp to room 707; the row warps at the bottom
// lead back to room 704.
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/world/sprite_helpers.h"
#include "platform/crt_random.h"
#include "rooms/final/creature_spawners.h"
#include "rooms/final/room_rows.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

const RoomClass kController{"CTLSTAGE_705", MakeFromArgs<CTLSTAGE_705>};

constexpr Condition kRoadStands = AllOf<Clear(kSaveByteExGlassRoadDone)>;
constexpr int kRoad = 0;

// Snowball k at height (k + 20)^2 / 10 pixels, anywhere round the ring,
// with 50 to 149 hit points; the hit points are drawn before x.
constexpr TileSource kSnowballs{[] { return 180; },
                                [](int32_t k, Tile& tile, Args& args) {
                                  const int32_t i = k + 20;
                                  args[0] = 50 + platform::crtRand() % 100;
                                  const double x = RandUnit() * static_cast<float>(gameMap.circumference);
                                  tile = {x, static_cast<double>(i * i / 10)};
                                }};

constexpr auto kRoadPanels = AlongColumn<124>(24, 5);

constexpr Placement kRows[] = {
    // Back to room 704, keeping his x.
    {place::OBJ_WARP2, kEveryOtherColumn<120>, {704, Arg::TileX(), 11, 2, 40}},
    {place::OBJ_WARP2, {57, 2}, {707, 0, 59, 0, 40}},
    {place::ENE_EXYELLOW, {60, 1}},
    {place::ENE_EXRED, {60, 2}},
    {place::ENE_EXYELLOW, {60, 3}},
    {place::ENE_EXYELLOW, {54, 1}},
    {place::ENE_EXRED, {54, 2}},
    {place::ENE_EXYELLOW, {54, 3}},
    {place::OBJ_GLASSROAD_CTRL, kNoTile, {}, kRoadStands, PassSlot(kRoad)},
    {place::OBJ_GLASSROAD_V, kRoadPanels, {Arg::Slot(kRoad)}, kRoadStands},
    {kController, kNoTile},
    // (x, y in pixels,) hit points, first counter
    {place::ENE_EXSNOW, kSnowballs, {0, 0}},
    {place::CTLSTAGE_REACTERDRIVE, kNoTile},
};

}  // namespace

std::span<const Placement> Room705Rows() { return kRows; }

void SetupRoom705() { BuildRoom(705, kRows); }
