// Room 712: the arena of the final battle, with no way out. Six narrow
// floors rise from the bottom under the player's locked feet; the battle's
// director (final_battle.h) takes it from there.
#include "objects/obj_exfloor.h"
#include "player/my_status.h"
#include "rooms/final/final_battle.h"
#include "rooms/final/room_rows.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

constexpr int kFloors = 0;

OBJ_STATUS* MakeDirector(const MakeCall&) { return new CTLSTAGE_712(); }
void TakeFloor(OBJ_STATUS& holder, int32_t field, OBJ_STATUS& floor) {
  if (auto* director = dynamic_cast<CTLSTAGE_712*>(&holder)) director->TakeFloor(field, floor);
}
const RoomClass kDirector{"CTLSTAGE_712", MakeDirector, TakeFloor};

// After the rows, also when the director was not made: the player stands
// still with his blue afterimages on for good.
void LockThePlayer() {
  gamePlayer.scriptedInput = kScriptedButtons;
  gamePlayer.afterimageFrames = -1;
  gamePlayer.afterimageColor = kAfterimageBlue;
}
constexpr RoomClass kLockThePlayer = SetupStep("the player held", LockThePlayer);

// Under the columns room 711's floors rise in, so that the player arrives on
// one of them.
constexpr Tile kFloorTiles[] = {{1, 124.5}, {8, 124.5}, {15, 124.5}, {22, 124.5}, {29, 124.5}, {36, 124.5}};

constexpr Placement kRows[] = {
    // vx, vy, width, height, push side
    {place::OBJ_EXFLOOR, kFloorTiles, {0, -20, 1, 2, kPushAbove}, nullptr, KeepForLater(kFloors)},
    {kDirector, kNoTile, {}, nullptr, ReceiveKept(kFloors)},
    {kLockThePlayer, kNoTile},
};

}  // namespace

std::span<const Placement> Room712Rows() { return kRows; }

void SetupRoom712() { BuildRoom(712, kRows); }
