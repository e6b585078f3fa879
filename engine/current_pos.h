#pragma once
// Graphics-system state the sprite code reads as implicit arguments. The
// caller writes CurrentPos (and DefaultCellSize for cell cuts) before
// DefineSprite, InitSprite or a direct draw; all keep their values between
// calls. pixelSpace is set by Begin2D and makes the engine negate the y of
// its y-up local geometry; depthSort makes the sprite passes sort by depth.
#include <cstdint>

#include "engine/matrix.h"

namespace nobra {

struct Vec2 {
  float x, y;
};

extern Vec3 CurrentPos;
extern Vec2 DefaultCellSize;  // x = width, y = height
extern uint8_t pixelSpace;
extern uint8_t depthSort;

}  // namespace nobra
