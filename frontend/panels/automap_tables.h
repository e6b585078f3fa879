#pragma once
// The automap's fixed layout: where each room's marker stands and how big it
// is, the line of each door, and the marks a room carries (its save point,
// the pickups it holds). Screen pixels; a marker is drawn 240 right and 10
// down of its place.
#include <array>
#include <cstdint>

struct AutomapRoom {
  int32_t room;
  int32_t x, y;
  float scale;
};
struct AutomapDoor {
  int32_t door;  // doorUsed index
  int32_t x, y1, y2;
};
struct AutomapMarks {
  int32_t room;
  uint8_t savePoint;
  std::array<int8_t, 3> pickups;  // -1 = none
};

extern const std::array<AutomapRoom, 95> kAutomapRooms;
extern const std::array<AutomapDoor, 124> kAutomapDoors;
extern const std::array<AutomapMarks, 53> kAutomapMarks;
