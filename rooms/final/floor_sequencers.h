#pragma once
// The controllers of the rising floors of rooms 708-711. They keep no state
// of their own: each frame they read the floors' state words and the
// player's height.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

// Rooms 708-710: three lists of floors, handed over in order right after it
// is made (TakeFloor): the start floors, which it starts at once and stops
// at y 4620 or less; three mid floors, started while the player's y is
// above 4000 and at most 4360 and stopped at y 2700 or less (so each return
// to that band lifts them one more step); the top floors, started once his y
// is 2440 or less, which never stop.
class CTLSTAGE_708 : public OBJ_STATUS {
 public:
  static constexpr int32_t kMaxPerList = 6;
  static constexpr int32_t kMidCount = 3;
  // Heights (the player's y, a floor's y) it starts and stops its floors at;
  // the reach model follows the start floors by the same numbers.
  static constexpr float kStartStopY = 4620;
  static constexpr float kMidBandTop = 4000;  // excluded
  static constexpr float kMidBandBottom = 4360;
  static constexpr float kMidStopY = 2700;
  static constexpr float kTopStartY = 2440;

  CTLSTAGE_708(int32_t startCount, int32_t topCount);
  void Update() override;
  // Floor `field` in the order start, mid, top; one that was not made leaves
  // its place empty.
  void TakeFloor(int32_t field, OBJ_STATUS& floor);

  int32_t startCount;
  int32_t topCount;
  std::array<ObjRef, kMaxPerList> startFloors{};
  std::array<ObjRef, kMaxPerList> midFloors{};
  std::array<ObjRef, kMaxPerList> topFloors{};
};

// Room 711: starts each floor it is handed and never stops it.
class CTLSTAGE_711 : public OBJ_STATUS {
 public:
  static constexpr int32_t kFloors = 6;

  void TakeFloor(int32_t field, OBJ_STATUS& floor);

  std::array<ObjRef, kFloors> floors{};
};
