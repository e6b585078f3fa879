#pragma once
// What the rows of the floor-lift rooms (708-711) share: rising floors kept
// for their controller, standing floors, and the signs that follow the
// player's height.
#include "objects/obj_exfloor.h"
#include "rooms/placeable_classes.h"
#include "rooms/placement.h"

namespace lift {

constexpr int kDrivenFloors = 0;

// Two tiles high, the player riding on top; a rising floor goes 16 pixels a
// frame once its controller starts it.
constexpr Placement Rising(double x, double y, double width) {
  return {place::OBJ_EXFLOOR, {x, y}, {0, -16, width, 2, kPushAbove}, nullptr, KeepForLater(kDrivenFloors)};
}
constexpr Placement Standing(double x, double y, double width) {
  return {place::OBJ_EXFLOOR, {x, y}, {0, 0, width, 2, kPushAbove}};
}
// Made after its rising floors, which it gets in their order.
constexpr Placement Controller(int startCount, int topCount) {
  return {place::CTLSTAGE_708, kNoTile, {startCount, topCount}, nullptr, ReceiveKept(kDrivenFloors)};
}
// A sign over a zone 13 tiles high from its own row, following the player's
// height.
constexpr Placement Sign(double x, double y, double zoneLeft, double zoneWidth) {
  return {place::OBJ_CAUTION, {x, y}, {zoneLeft, y, zoneWidth, 13, 0}};
}

}  // namespace lift
