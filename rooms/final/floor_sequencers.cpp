/*
 * Moves groups of floors by writing their state words. TakeFloor files each floor under its place
 * in the hand-over order, and Update then compares heights every frame, a smaller y being higher
 * up. The helpers skip empty places and floors not in the expected state, so repeating them is
 * harmless.
 */
#include "rooms/final/floor_sequencers.h"

#include <algorithm>

#include "objects/obj_exfloor.h"
#include "player/my_status.h"

namespace {

// A floor moves before it reads its state word, so one told to stop takes
// one more step.
void StopIfAtOrAbove(ObjRef& ref, float y) {
  OBJ_STATUS* floor = ref.get();
  if (floor && floor->y <= y && floor->state == kExFloorMoving) floor->state = kExFloorStop;
}

void StartIfStill(ObjRef& ref) {
  OBJ_STATUS* floor = ref.get();
  if (floor && floor->state == kExFloorStill) floor->state = kExFloorStart;
}

}  // namespace

// Clamped because both counts bound indexes into six-place arrays.
CTLSTAGE_708::CTLSTAGE_708(int32_t startCount, int32_t topCount)
    : startCount(std::clamp(startCount, 0, kMaxPerList)), topCount(std::clamp(topCount, 0, kMaxPerList)) {}

void CTLSTAGE_708::TakeFloor(int32_t field, OBJ_STATUS& floor) {
  if (field < 0) return;
  // With startCount 4 and topCount 2, fields 0-3 are start floors, 4-6 mid, 7-8 top; 7 lands at
  // top index 0.
  if (field < startCount) {
    startFloors[static_cast<size_t>(field)] = ObjRef::Of(&floor);
    floor.state = kExFloorStart;
  } else if (field < startCount + kMidCount) {
    midFloors[static_cast<size_t>(field - startCount)] = ObjRef::Of(&floor);
  } else if (field < startCount + kMidCount + topCount) {
    topFloors[static_cast<size_t>(field - startCount - kMidCount)] = ObjRef::Of(&floor);
  }
}

void CTLSTAGE_708::Update() {
  const float y = gamePlayer.y;
  for (int32_t i = 0; i < startCount; ++i) StopIfAtOrAbove(startFloors[static_cast<size_t>(i)], kStartStopY);
  for (ObjRef& floor : midFloors) {
    if (y > kMidBandTop && y <= kMidBandBottom) StartIfStill(floor);
    // A floor just started above is not yet kExFloorMoving, so this passes it over this frame.
    StopIfAtOrAbove(floor, kMidStopY);
  }
  if (y <= kTopStartY)
    for (int32_t i = 0; i < topCount; ++i) StartIfStill(topFloors[static_cast<size_t>(i)]);
}

void CTLSTAGE_711::TakeFloor(int32_t field, OBJ_STATUS& floor) {
  if (field < 0 || field >= kFloors) return;
  floors[static_cast<size_t>(field)] = ObjRef::Of(&floor);
  floor.state = kExFloorStart;
}
