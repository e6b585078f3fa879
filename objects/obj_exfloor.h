#pragma once
// OBJ_EXFLOOR: an extending floor, a block of tiles the room's controller
// starts and stops. It carries no rider: each frame it pushes the player's
// box out of itself to one fixed side, whether it moves or not, so a rising
// block lifts him and a sideways one shoves him. Other objects pass through.
#include <cstdint>

#include "core/world/obj_status.h"

// Sides the player is pushed out to.
constexpr int32_t kPushBelow = 0;
constexpr int32_t kPushRight = 1;
constexpr int32_t kPushAbove = 2;
constexpr int32_t kPushLeft = 3;

// States the room controllers write.
constexpr int32_t kExFloorStill = 0;
constexpr int32_t kExFloorStart = 1;
constexpr int32_t kExFloorStop = 2;
constexpr int32_t kExFloorMoving = 3;

class OBJ_EXFLOOR : public OBJ_FLOORBASE {
 public:
  OBJ_EXFLOOR(float tileX, float tileY, float speedX, float speedY, int32_t columns, int32_t rows, int32_t pushSide,
              int32_t ignored);
  void Update() override;

  int32_t columns;
  int32_t rows;
  float speedX;
  float speedY;
  float velocityX = 0;
  float velocityY = 0;
  int32_t pushSide;

 private:
  void PlaceTiles();
  void PushPlayer();
};
