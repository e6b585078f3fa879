#pragma once
// The look of a seal of light: a dark ring swelling out every 8 frames, a
// spark at each end above and below the centre, four sparks circling
// between them and bolts of lightning joining the sparks. Sealed warps and
// the warp switch show it; every piece is an effect spawned anew each frame,
// skipped when the effect table or the pool is full.
#include <cstdint>

struct SealLook {
  float depth;         // of the ring and the sparks
  float endOffset;     // the end sparks above and below the centre
  float circleX;       // half axes of the circling sparks' path
  float circleY;       //
  int32_t turnFrames;  // frames per turn of the circling sparks
  int32_t endBoltFrames;
  float endBoltFaint;  // alpha the bolts to the ends keep after their fade
  float ringSize;      // the ring starts at this times the ring scale
};

// One frame of the seal at world (x, y) for the frame counter; without
// sparks only the ring shows, without bolts the sparks stand unjoined.
void ShowSeal(const SealLook& look, float x, float y, int32_t counter, bool sparks, bool bolts);
