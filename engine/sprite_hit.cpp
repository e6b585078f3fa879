/*
 * Tests pooled sprites for contact and scans the pool for sprites by their collision bits. The
 * index-based tests check index, activity and masks first, then leave the geometry to
 * SpriteShapesOverlap, which chooses a circle, point-to-segment or axis-crossing test. Contacts
 * read the world shapes and so need transforms computed beforehand, while the nearest searches
 * read local positions. Nothing here changes a sprite.
 */
#include "engine/sprite_hit.h"

namespace nobra {
namespace {

bool IsCapsule(const Sprite& s) { return s.def && s.def->capsule; }

float Cross(float ux, float uy, float vx, float vy) { return ux * vy - uy * vx; }

// Index 0 is never hit; a sprite outside the pool neither.
const Sprite* Hittable(int32_t index) { return index > 0 && index < kSpriteCount ? &SpritePool[index] : nullptr; }

// Compares squared distances, so no root is needed; the starting 100000000 is 10000 squared. The
// searching sprite itself need not be active.
int32_t FindNearest(int32_t index, float minDistance2) {
  const Sprite* self = Hittable(index);
  if (!self) return 0;
  float best = 100000000.0f;
  int32_t found = 0;
  for (int32_t j = kSpriteAllocFirst; j < kSpriteAllocEnd; ++j) {
    const Sprite& t = SpritePool[j];
    if (j == index || !t.active || !(t.collisionWord & kTargetBit)) continue;
    float dx = t.pos.x - self->pos.x, dy = t.pos.y - self->pos.y;
    float d2 = dx * dx + dy * dy;
    if (d2 < minDistance2) continue;
    if (d2 < best) {
      best = d2;
      found = j;
    }
  }
  return found;
}

}  // namespace

bool PointNearSegment(float px, float py, const float capsule[4], float r) {
  float ex = px - capsule[0], ey = py - capsule[1];
  float dx = capsule[2], dy = capsule[3];
  float len = dx * dx + dy * dy;
  // t is the projection onto the segment scaled by len, which avoids a division. For capsule {0,
  // 0, 10, 0}, r = 2 and point (5, 1): len = 100, t = 50, q = 22, and 2500 > 2200 is a hit. The
  // later tests cover the two end caps.
  float t = ex * dx + ey * dy;
  float q = ex * ex + ey * ey - r * r;
  if (t >= 0 && t <= len && t * t > q * len) return true;
  if (q < 0) return true;
  return q + len - 2 * t < 0;
}

bool SpriteShapesOverlap(const Sprite& a, const Sprite& b) {
  float r = a.worldHitRadius + b.worldHitRadius;
  float ax = a.world.m[3][0], ay = a.world.m[3][1];
  float bx = b.world.m[3][0], by = b.world.m[3][1];
  bool ca = IsCapsule(a), cb = IsCapsule(b);
  if (!ca && !cb) {
    float dx = bx - ax, dy = by - ay;
    return dx * dx + dy * dy < r * r;
  }
  if (ca && !cb) return PointNearSegment(bx, by, a.worldCapsule, r);
  if (!ca && cb) return PointNearSegment(ax, ay, b.worldCapsule, r);
  // Two capsules touch only where their axes properly cross; the radii play
  // no part.
  const float* sa = a.worldCapsule;
  const float* sb = b.worldCapsule;
  float ex = sb[0] - sa[0], ey = sb[1] - sa[1];
  // c1 and c1 + k tell on which side of a's axis b's two ends lie; c2 and c2 + k do the same for
  // a's ends. Opposite signs in both pairs mean a crossing. Parallel axes give k = 0, and a square
  // is not below 0, so they do not overlap.
  float c1 = Cross(sa[2], sa[3], ex, ey);
  float c2 = Cross(sb[2], sb[3], ex, ey);
  float k = Cross(sa[2], sa[3], sb[2], sb[3]);
  return c1 * (c1 + k) < 0 && c2 * (c2 + k) < 0;
}

bool HitTestSprites(int32_t a, int32_t b, uint32_t mask1, uint32_t mask2) {
  const Sprite* sa = Hittable(a);
  const Sprite* sb = Hittable(b);
  if (!sa || !sb || !sa->active || !sb->active) return false;
  if (!(sb->collisionWord & mask1) || !(sb->collisionWord & mask2)) return false;
  return SpriteShapesOverlap(*sa, *sb);
}

bool HitTestSpriteMask(int32_t a, int32_t b, uint32_t mask) {
  const Sprite* sa = Hittable(a);
  const Sprite* sb = Hittable(b);
  if (!sa || !sb || !sb->active || !(sb->collisionWord & mask)) return false;
  return SpriteShapesOverlap(*sa, *sb);
}

int32_t FindSpriteByMask(int32_t first, uint32_t mask) {
  // Starting at 1 or above keeps record 0 out, so a result of 0 can only mean none.
  for (int32_t i = first < 1 ? 1 : first; i < kSpriteAllocEnd; ++i)
    if (SpritePool[i].active && (SpritePool[i].collisionWord & mask)) return i;
  return 0;
}

int32_t FindNearestTarget(int32_t index) { return FindNearest(index, 0.0f); }

int32_t FindNearestTargetBeyond(int32_t index, float minDistance) {
  return FindNearest(index, minDistance * minDistance);
}

}  // namespace nobra
