#include "rooms/final/room_703.h"

#include "objects/obj_exfloor.h"
#include "player/my_status.h"
#include "rooms/final/room_rows.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

constexpr float kStartX = 240;
// The block starts at x 100 and steps 16 on a ring of whole tiles, so it
// always lands in this window on its way round.
constexpr float kStopFrom = 70;
constexpr float kStopTo = 90;
constexpr int32_t kWaiting = 0;
constexpr int32_t kRunning = 1;

OBJ_STATUS* MakeController(const MakeCall& call) { return new CTLSTAGE_703(call.passed); }
const RoomClass kController{"CTLSTAGE_703", MakeController};

constexpr int kBlock = 0;

// A sign over the stretch the block sweeps, 13 x 5 tiles from four tiles
// before it, following the player along x.
constexpr Placement Caution(double x, double y) { return {place::OBJ_CAUTION, {x, y}, {x - 4, 6, 13, 5, 1}}; }

constexpr auto kWarpGate = AlongRow<5>(123, 5);
constexpr Tile kDashers[] = {{56, 8},  {78, 10}, {85, 6},   {94, 9},   {104, 7}, {114, 5},
                             {115, 5}, {116, 5}, {114, 11}, {115, 11}, {116, 11}};

constexpr Placement kRows[] = {
    // A gate of five warps.
    {place::OBJ_WARP2, kWarpGate, {704, 57, 64, 1, 20}},
    // vx, vy, width, height, push side: the block, still until started.
    {place::OBJ_EXFLOOR, {2, 8}, {16, 0, 2, 5, kPushRight}, nullptr, PassObject(kBlock)},
    {kController, kNoTile, {}, nullptr, TakeObject(kBlock)},
    {place::ENE_EXRED, kDashers},
    Caution(15, 6),
    Caution(32, 10),
    Caution(52, 6),
    Caution(52, 7),
    Caution(52, 8),
    Caution(66, 10),
    Caution(74, 9),
    Caution(82, 8),
    Caution(90, 7),
    Caution(98, 6),
    Caution(120, 6),
    Caution(120, 7),
    Caution(120, 8),
    Caution(120, 9),
    Caution(120, 10),
};

}  // namespace

CTLSTAGE_703::CTLSTAGE_703(OBJ_STATUS* floor) : floor(ObjRef::Of(floor)) {}

void CTLSTAGE_703::Update() {
  OBJ_STATUS* block = floor.get();
  if (!block) return;
  if (counter == kWaiting && gamePlayer.x >= kStartX) {
    block->state = kExFloorStart;
    counter = kRunning;
  }
  if (counter == kRunning && block->x >= kStopFrom && block->x <= kStopTo) {
    block->state = kExFloorStop;
    counter = kWaiting;
  }
}

std::span<const Placement> Room703Rows() { return kRows; }

void SetupRoom703() { BuildRoom(703, kRows); }
