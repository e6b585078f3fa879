#pragma once
// Room 118: the silent two-level fight room between hub room 106 and room
// 500. A landing point with y under 520 (room 106's door, room 500's door to
// (28, 11)) meets the eye king until it has fallen; one at 520 or more (room
// 500's door to (0, 23)) meets the second eye king until it has fallen.
// Once the second has fallen the room holds its segment and the floor wall
// at the left edge moves; its controller opens the talk "w5.sty" the first
// time the player stands with that segment taken.
#include "rooms/story_event.h"

class CTLSTAGE_118 final : public RoomStoryController {
 public:
  CTLSTAGE_118();
};
