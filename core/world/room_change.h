#pragma once
// ROOM_CHANGE: the pending room change. Doors, warps and events request one
// by writing the target room and position with timer 15; the in-game frame
// sees it in its next frame, freezes the world while the timer runs down
// (fading to black over the first 15 frames) and loads the room when it
// reaches 0. Entering a game writes timer -1: the room loads at once and the
// timer then counts the entry sequence (-30 arrival, -45 control released).
#include <cstdint>

constexpr int32_t kRoomChangeFrames = 15;
// The entry sequence's steps: the player lands, then gets his buttons back;
// below that the timer counts on and means nothing.
constexpr int32_t kEntryArrivalFrame = -30;
constexpr int32_t kEntryControlFrame = -45;

struct RoomChange {
  int32_t timer;  // 0 idle; > 0 frames before the load; < 0 the entry sequence
  int32_t room;
  float x;  // the player's position in the new room, world pixels
  float y;
};

extern RoomChange ROOM_CHANGE;
