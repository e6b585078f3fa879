// Room 707: the sealed climb. No dash across the width of the room from row
// 31 to 53, two rows of red creatures waiting, a lift near the top that
// carries the player to the warp, and the spawner of red creatures.
#include "objects/obj_exfloor.h"
#include "rooms/final/creature_spawners.h"
#include "rooms/final/room_rows.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

OBJ_STATUS* MakeController(const MakeCall& call) { return new CTLSTAGE_707(call.passed); }
const RoomClass kController{"CTLSTAGE_707", MakeController};

constexpr int kLift = 0;
constexpr Tile kSeals[] = {{0, 35}, {0, 37}, {0, 39}, {0, 42}, {0, 45}, {0, 48}, {0, 53}};

// Even x on row 43, odd x on row 52, in turn.
constexpr std::array<Tile, 36> Dashers() {
  std::array<Tile, 36> t{};
  for (int k = 0; k < 18; ++k) {
    t[2 * k] = {2.0 * k, 43};
    t[2 * k + 1] = {2.0 * k + 1, 52};
  }
  return t;
}
constexpr auto kDashers = Dashers();

constexpr Placement kRows[] = {
    {place::OBJ_WARP2, {2, 13}, {708, 5, 123, 0, 60}},
    // width, height in tiles
    {place::OBJ_DASHSEAL, {0, 31}, {36, 2}},
    {place::OBJ_DASHSEAL, kSeals, {36, 1}},
    // x 40 to 160, centred at y 960: rises once started, without end.
    {place::OBJ_EXFLOOR, {2, 23.5}, {0, -16, 3, 2, kPushAbove}, nullptr, PassObject(kLift)},
    {kController, kNoTile, {}, nullptr, TakeObject(kLift)},
    {place::ENE_EXRED, kDashers},
};

}  // namespace

std::span<const Placement> Room707Rows() { return kRows; }

void SetupRoom707() { BuildRoom(707, kRows); }
