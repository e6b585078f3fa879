#pragma once
// Contacts between sprites of the pool and the searches over it. The shapes
// are those of the last ComputeSpriteTransform (circle of worldHitRadius
// round the world position, or a capsule along worldCapsule); all
// comparisons are strict, so shapes that only touch do not overlap.
//
// For sprites a and b, callers pass mask1 = a.collisionWord >> 16 (what a
// reacts to) and mask2 = a.collisionWord << 16 (what a is, as b would react
// to it); both are tested on b's word.
#include <cstdint>

#include "engine/sprite.h"

namespace nobra {

// Bit of the collision word that makes a sprite a target of the nearest-
// target searches.
constexpr uint32_t kTargetBit = 0x800000;

// Both active, b's word has a bit of mask1 and of mask2, shapes overlap.
bool HitTestSprites(int32_t a, int32_t b, uint32_t mask1, uint32_t mask2);
// b active, b's word has a bit of the mask, shapes overlap; a is not tested
// for activity.
bool HitTestSpriteMask(int32_t a, int32_t b, uint32_t mask);
// First active index in [first, 6600) whose word has a bit of the mask.
int32_t FindSpriteByMask(int32_t first, uint32_t mask);
// The nearest other active target in 100-6599 by local position, nearer than
// 10000 pixels; of equally near ones the lowest index. 0 if none.
int32_t FindNearestTarget(int32_t index);
// The same, skipping targets nearer than minDistance.
int32_t FindNearestTargetBeyond(int32_t index, float minDistance);

// The shape tests themselves.
bool SpriteShapesOverlap(const Sprite& a, const Sprite& b);
// Point p within r of the segment from s along d.
bool PointNearSegment(float px, float py, const float capsule[4], float r);

}  // namespace nobra
