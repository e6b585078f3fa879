#pragma once
// Room 703: a pushing block sent round the whole ring while the player
// crosses it among red creatures toward five warps at its far end.
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

// Starts the block once the player is 240 pixels or more into the ring, and
// stops it whenever it comes back to x 70-90, where it started; with the
// player still beyond 240 it is started again at once, so it keeps circling.
// counter: 0 while the block waits, 1 while it runs.
class CTLSTAGE_703 : public OBJ_STATUS {
 public:
  explicit CTLSTAGE_703(OBJ_STATUS* floor);
  void Update() override;

  ObjRef floor;
};
