#pragma once
// The story talk a room shows once per game: its controller holds the
// player's input, waits until he stands, then opens the talk, marks it shown
// in byte 93 (storyShownBits) and hands the input back. Rooms differ only in
// the values of RoomStoryEvent.
#include <cstdint>

#include "core/world/obj_status.h"
#include "rooms/placement.h"

struct RoomStoryEvent {
  const char* script;  // "w1.sty"
  uint8_t shownMask;   // the event's bit of byte 93
  // The wait counter starts at 1 in the first update that finds the player
  // standing and counts up every update after; the talk begins when it
  // reaches this (1: in that very update).
  int32_t talkAt;
  // Nothing happens while this fails; null: no such test.
  Condition precondition = nullptr;
  // The hold: true stores 0x10000 as the whole input word, false adds the bit
  // to what the word holds.
  bool holdByStore = false;
};

// Loads a room talk's script and opens it: the player's face first, the
// listener's cell 9, the world stopped until it is read to its end. A missing
// script leaves the buffer empty and the talk ends at once.
void OpenRoomTalk(const char* script);

class RoomStoryController : public OBJ_STATUS {
 public:
  // The event must outlive the controller (rooms pass static data).
  explicit RoomStoryController(const RoomStoryEvent& event);
  void Update() override { RunRoomEvent(); }

  // `counter` is the wait counter; 0 until the player was seen standing.
  void RunRoomEvent();

 private:
  const RoomStoryEvent& event_;
};
