#pragma once
// Moving floors: OBJ_FLOOR, a platform one or more tiles wide, and
// OBJ_FLOORWALL, the same mover as a solid block that also stops player
// attacks and enemy shots.
//
// Both wait 60 frames, move at a constant velocity until a chip of their
// mask blocks them, are pushed back out of it, and wait again before moving
// back the other way; with `repeat` 0 they stop for good at the first block.
// The player rides them through OBJ_FLOORBASE: he stands on the box of x, y
// and the half sizes and takes moveX, moveY of the frame. A mover with no
// blocking chip on its track moves on for ever (around an open ring).
#include <cstdint>

#include "core/world/obj_status.h"

// Shared by both classes: construction, the move and the segment pictures.
class FloorMover : public OBJ_FLOORBASE {
 public:
  void Update() override;

  uint32_t segmentCount = 0;  // width in tiles; one picture per tile
  float velocityX = 0;        // negated at every block on its axis
  float velocityY = 0;
  uint32_t chipMask = 0;
  uint8_t repeat = 0;  // 0: stop (state 1) at the first block

 protected:
  struct Look {
    uint32_t word;         // main sprite's collision word
    int32_t segmentDef;    // picture of each tile
    uint32_t segmentWord;  // collision word of the pictures
  };
  FloorMover(float tileX, float tileY, float vx, float vy, int32_t width, uint8_t repeatFlag, uint32_t mask,
             const Look& look);

 private:
  // One axis of the move: true when a chip blocked it.
  bool MoveAxis(float& pos, float& move, float& velocity, bool horizontal);
  void PlaceSegments();
};

class OBJ_FLOOR : public FloorMover {
 public:
  OBJ_FLOOR(float tileX, float tileY, float vx, float vy, int32_t width, uint8_t repeatFlag, int32_t mask);
};

class OBJ_FLOORWALL : public FloorMover {
 public:
  // The chip mask argument is ignored: a floor wall is always stopped by the
  // chips that stop enemies (class 4).
  OBJ_FLOORWALL(float tileX, float tileY, float vx, float vy, int32_t width, uint8_t repeatFlag, int32_t ignoredMask);
  // Every segment against every object's hit sprites: the other reacts,
  // the wall never does (the player meets it as a floor box, not here).
  void TestContacts() override;
};
