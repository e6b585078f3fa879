#pragma once
// What comes at him on his way, as a player watches the screen before he
// sets out (journey_shots.cpp): the shots in flight, flying on as they fly;
// the shots to come from each enemy that fires them, by the rhythm it has
// shown (a stream at its beat while it keeps it, a burst again once a whole
// round has been seen), on the course its last shots took or at him where
// they were aimed at him; and the fire gates, which turn back at the walls
// they meet.
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "core/world/obj_table.h"

namespace sim::journey {

class ShotWatch {
 public:
  // One frame more of watching the room; all is forgotten when its room is
  // made anew.
  void see();
  // Whether anything he has seen coming meets his box with his middle at
  // path[k] in the (k + 1)th frame from now.
  bool clear(std::span<const std::pair<float, float>> path) const;
  // Whether he has seen anything that hurts come or move.
  bool anything() const { return !shots_.empty() || !gates_.empty() || !shooters_.empty(); }

 private:
  struct Shot {
    float sx = 0, sy = 0;  // on the screen
    float vx = 0, vy = 0;  // on the screen, a frame
    float reach = 5;       // half size
    bool flying = false;   // seen in two frames
    int64_t seen = 0;
    ObjRef shooter;  // until its course is seen
  };
  struct Birth {
    int64_t frame = 0;
    float dx = 0, dy = 0;  // from the shooter, on the screen
    float vx = 0, vy = 0;  // its course
    bool flying = false;
    bool aimed = false;  // at him, where he stood as it came
    float reach = 5;
  };
  // An enemy that fires them, where it was last seen (the watch keeps no
  // object it does not see this frame).
  struct Shooter {
    std::vector<Birth> births;  // the last few
    float x = 0, y = 0;
    int64_t seen = 0;
  };
  struct Gate {
    float x = 0, y = 0, halfWidth = 0, halfHeight = 0;
    float vx = 0, vy = 0;
    bool moved = false;
    int64_t seen = 0;
  };
  uint32_t room_ = 0;  // roomsMade when watched
  int64_t frame_ = 0;
  // By slot and serial: a shot or enemy that comes into a slot (or at an
  // address) another left inherits nothing of it.
  std::map<ObjRef, Shot> shots_;
  std::map<ObjRef, Shooter> shooters_;
  std::map<ObjRef, Gate> gates_;
  std::vector<const OBJ_STATUS*> enemies_;  // this frame's, reused
};

// The journey's watch, seen every frame it plays.
ShotWatch& RoomShots();

}  // namespace sim::journey
