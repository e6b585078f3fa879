#pragma once
// Room 409: a hall of turning laser bits between the machinery's room 407
// and room 410, with the SONNENSTRAHL. Once the observer has told its
// conversation 81, its controller holds the player from his first frame in
// the room until 59 updates after he first stands, then opens "w4.sty";
// once per game. In the collapse the room is a leg of the escape: silent,
// its doors shut, no talk.
#include "rooms/story_event.h"

class CTLSTAGE_409 final : public RoomStoryController {
 public:
  CTLSTAGE_409();
};
