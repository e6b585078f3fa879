#include "rooms/final/room_703.h"

#include "objects/obj_exfloor.h"
#include "player/my_status.h"

namespace {

constexpr float kStartX = 240;
// The block starts at x 100 and steps 16 on a ring of whole tiles, so it
// always lands in this window on its way round.
constexpr float kStopFrom = 70;
constexpr float kStopTo = 90;
constexpr int32_t kWaiting = 0;
constexpr int32_t kRunning = 1;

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
