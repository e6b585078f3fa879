#pragma once
// What the object world needs from modules that live elsewhere: the ring
// map (projection, wrapped distances, tile collision), the effect sounds and
// the talk record. Each is a thin call; world_services_stub.cpp holds
// stand-in definitions until those modules are bound in.
#include <cstdint>

class OBJ_STATUS;

// Projection of a world point onto the ring plane.
struct RingPoint {
  float angle;
  float screenX;
  float screenY;
  float scale;
};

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
// Signed distance from a to b along the ring, folded into [-L/2, L/2].
float WrapDeltaX(float a, float b);
// The object's box (x, y, halfWidth, halfHeight) against chips whose classes
// meet the mask.
BoxMapHit CollideBoxWithMap(const OBJ_STATUS& obj, uint32_t classMask);

// An effect sound: no loop, duplicates, effect volume group.
void StartEffectSound(int32_t slot);

// Every byte of the talk record to zero (new game).
void ClearStoryText();
