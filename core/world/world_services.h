#pragma once
// What the object world needs from modules that live elsewhere: the ring
// map (projection, wrapped distances, tile collision), the effect sounds. Each is a thin call;
// world_services.cpp binds them to the loaded room (gameMap) and the sound
// slots.
#include <cstdint>

#include "core/map/map_data.h"

class OBJ_STATUS;

// Result of a box against the front tiles: pushOut moves the box out of the
// first chip met.
struct BoxMapHit {
  bool hit;
  float pushOutX;
  float pushOutY;
};

// The ring of the loaded room: circumference in pixels (columns x 40), the
// radius of world y = 0 and the growth factor per row (1 + 2 pi / columns).
int32_t RingCircumference();
float RingRadius();
float RingGrowth();

RingPoint ProjectToRing(float x, float y);
// The world point under a point of the ring plane; x in (-C/2, C/2].
PlanePoint ScreenToWorld(float px, float py);
// The object's box (x, y, halfWidth, halfHeight) against chips whose classes
// meet the mask.
BoxMapHit CollideBoxWithMap(const OBJ_STATUS& obj, uint32_t classMask);
// Whether the chip of the cell under the world point meets the mask.
bool MapPointHits(float x, float y, uint32_t classMask);

// How far beyond the map's rows (above row 0 or below the last one) an
// object may fly or fall before it ends. The rule is for objects with no end
// of their own: without it they would hold their slot until the room changes
// and feed ever larger (or non-finite) values to the ring projection.
constexpr float kOffMapMargin = 80;
// True when y lies beyond that margin, or is not a number.
bool OutsideMapRows(float y);

// An effect sound: no loop, duplicates, effect volume group.
void StartEffectSound(int32_t slot);
// The same unless the guard bit is already set in soundOnceBits this frame
// (then sets it), so that many objects striking at once play it once; bit 0
// starts it unguarded.
void StartGuardedSound(int32_t slot, uint32_t onceBit);
