#pragma once
// What the shots that drag a trail of their path share (the laser box's
// bolt, the blue turret's beam and serpent): an invisible head, a ring of
// its last positions in the ring plane, and a life that ends by letting the
// trail shrink into the head.
#include <cstdint>
#include <span>

#include "engine/sprite.h"

class OBJ_STATUS;

// Where the count goes on from once the flight is over.
constexpr int32_t kTrailFadeStart = 1000;

// One frame of the shot's life, before its move: it flies until its counter
// reaches flightFrames, or until endedBit is set in its state earlier; from
// then the counter goes on from 1000 while the trail shrinks, and the shot
// ends (alive 0, true) once trailFrames such frames have passed.
bool StepTrailLife(OBJ_STATUS& shot, int32_t endedBit, int32_t flightFrames, int32_t trailFrames);

// A beam over the trail from its oldest point to the head, beamWidth ring
// scales wide (the ring scale r of the head), and glows along it: glow k at
// (2k + 1) / 16 of the way from the head (for eight glows), glowWidth times
// the ring scale where it stands wide, its length scale a thirty-second of
// the trail's. A trail of no length leaves both as long as they are wide.
// Sprite 0 is left out.
void StretchTrail(uint32_t beam, std::span<const uint32_t> glows, nobra::Vec2 head, nobra::Vec2 oldest, float r,
                  float beamWidth, float glowWidth);
