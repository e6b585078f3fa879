#pragma once
// Room 100: the hub of stage 1, where a new game starts. Five doors lead to
// rooms 101, 102, 115, 119 and 120; on the first visit of a game its
// controller opens the talk "w1.sty".
#include <span>

#include "rooms/placement.h"
#include "rooms/story_event.h"

class CTLSTAGE_100 final : public RoomStoryController {
 public:
  CTLSTAGE_100();
};

// The room's rows, for tests that build it with their own factory.
std::span<const Placement> Room100Rows();
