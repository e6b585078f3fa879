#pragma once
// What the weapon objects share: throw directions, the flight that is
// straight on the screen, the chips they strike, and invisible sprites that
// sit on the player's body.
#include <cstdint>

#include "core/map/map_data.h"

class MY_STATUS;
class OBJ_STATUS;

// Knives and cross are thrown with the swing's sound.
constexpr int32_t kSeThrow = 14;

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

// The object's main sprite started at the player's body centre: the
// invisible hit shape (definition 300) with the word, sized and turned with
// the ring there. False, with the object dead, when the pool is full.
bool StartAtPlayerBody(OBJ_STATUS& obj, uint32_t word, float depth);
// x, y := the player's body centre, and the main sprite moved there. Its
// transform is brought up to date at once for the children placed on it
// within the frame.
void FollowPlayerBody(OBJ_STATUS& obj, float depth);
// Hit sprite 0: a circle of `radius` world pixels at the main sprite's
// centre. False, with the object dead, when the pool is full.
bool AddHitCircle(OBJ_STATUS& obj, uint32_t word, float radius);
