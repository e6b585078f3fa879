// Room 704: the hub of the reactor rooms. Its top row of warps leads to
// room 705 and its bottom row to room 706, the player keeping his x; the
// glass road of column 24 stands until its event is over.
#include "core/savedata/save_bytes.h"
#include "rooms/final/creature_spawners.h"
#include "rooms/final/room_rows.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

const RoomClass kController{"CTLSTAGE_704", MakeFromArgs<CTLSTAGE_704, float, float>};

constexpr Condition kRoadStands = AllOf<Clear(kSaveByteExGlassRoadDone)>;

// Column by column round the ring: the top row's warp to room 705, then the
// bottom row's to room 706.
constexpr TileSource kWarpRows{[] { return 2 * ((LoadedColumnCount() + 1) / 2); },
                               [](int32_t k, Tile& tile, Args& args) {
                                 const double x = 2.0 * (k / 2);
                                 const bool bottom = k % 2 == 1;
                                 tile = {x, bottom ? 120.0 : 8.0};
                                 args = {bottom ? 706 : 705, x, bottom ? 11 : 115, 2, 40};
                               }};

constexpr auto kRoad = AlongColumn<129>(24, 0);

constexpr Placement kRows[] = {
    {place::OBJ_WARP2, kWarpRows},
    // The road's controller keeps its slot to itself: the panels of this
    // visit never fall away.
    {place::OBJ_GLASSROAD_CTRL, kNoTile, {}, kRoadStands},
    {place::OBJ_GLASSROAD_V, kRoad, {-1}, kRoadStands},
    // Where the warps from room 703 land.
    {kController, {57, 64}},
    {place::CTLSTAGE_REACTERDRIVE, kNoTile},
};

}  // namespace

std::span<const Placement> Room704Rows() { return kRows; }

void SetupRoom704() { BuildRoom(704, kRows); }
