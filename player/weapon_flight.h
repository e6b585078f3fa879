#pragma once
// What the thrown weapons (knives, cross) share: throw directions, the
// flight that is straight on the screen, and the chips they strike.
#include <cstdint>

#include "core/map/map_data.h"

class MY_STATUS;

// Sprite angle of a throw: the turn fraction f measured from straight up
// (toward the ring centre) toward the side the player faces. 1/4 is level,
// 1/2 straight down.
float ThrowAngle(const MY_STATUS& player, float f);

// Ring-plane point p moved `speed` world pixels along the screen direction
// `heading`. The step is integrated in ten parts because the world pixel
// grows with the distance from the ring centre.
PlanePoint ScreenStraightStep(PlanePoint p, float heading, float speed);

enum class ChipStrike { kNone, kBreakable, kSeal, kOther };

// The first chip under the box whose classes meet mask: a breakable one is
// set to burst with the attack's kind, a seal takes the kind unless it is
// already breaking (kinds 3 and 7). Says which it was.
ChipStrike StrikeChipUnder(const MapBox& box, uint32_t mask, int32_t kind);
