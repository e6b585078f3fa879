#pragma once
// The set-up steps a room takes before its objects: which visited byte it
// writes and when, its music, its light, its frozen-time pictures and its
// collapse object. One header per room, looked up by id; rooms/room_headers.cpp holds
// the table.
#include <cstdint>

#include "rooms/placement.h"

struct RoomHeader {
  int32_t id;
  // The stage whose track the room plays (stage_music.h); 0: always silent.
  int32_t stage = 0;
  // Silent while this holds; null: never.
  Condition silentWhen = nullptr;
  // The visited byte is written only while this holds; null: always.
  Condition visitedWhen = nullptr;
  // With byte 84 (timeStop) set, background and chip picture of this number
  // replace the room's own; 0: the room has no frozen-time pictures.
  int32_t timeStopPicture = 0;
  // With byte 81 (collapseActive) set, and not in stopped time when the room
  // has frozen-time pictures, an OBJ_COLLAPSE with this debris colour comes
  // before every other object; 0: the room never collapses.
  uint32_t collapseColour = 0;
  // escapeSequenceStep given when the collapse object is made; 0: left
  // alone. With escapeOnlyWhileRunning it is given only when the escape
  // ending already runs (the step is above 0).
  int32_t escapeStep = 0;
  bool escapeOnlyWhileRunning = false;
  // The final area's light: the background picture's colour as 0xRRGGBB
  // (alpha 1, any colour fade stopped), darknessColor (ARGB), and byte 91 set
  // so that the ring grid is drawn. 0 and false leave each alone.
  uint32_t backgroundTint = 0;
  uint32_t darkness = 0;
  bool ringBackground = false;
};

// The header of a room, or null for a room without one.
const RoomHeader* FindRoomHeader(int32_t roomId);
