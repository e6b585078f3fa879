/*
 * Defines the implicit drawing state, zero at start: y-up and unsorted.
 */
#include "engine/current_pos.h"

namespace nobra {

Vec3 CurrentPos{0, 0, 0};
Vec2 DefaultCellSize{0, 0};
uint8_t pixelSpace = 0;
uint8_t depthSort = 0;

}  // namespace nobra
