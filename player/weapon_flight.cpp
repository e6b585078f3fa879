/*
 * Gives a throw its heading, moves it so that its path is straight on the screen, and marks the
 * chip it meets with the attack's kind.
 */
#include "player/weapon_flight.h"

#include <cmath>

#include "core/world/sprite_helpers.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kFlightSteps = 10;
constexpr uint32_t kStruckTimerLow = 0xffff;

}  // namespace

float ThrowAngle(const MY_STATUS& player, float f) {
  // Facing right, f = 1/4 gives ringAngle + pi / 2.
  const float side = (player.moveFlags & kMoveFacingLeft) ? 1.0f : -1.0f;
  return player.ringAngle + kPi + side * kTwoPi * f;
}

PlanePoint ScreenStraightStep(PlanePoint p, float heading, float speed) {
  const float dx = std::sin(heading);
  const float dy = std::cos(heading);
  const float perStep = speed / (kFlightSteps * gameMap.radius);
  float e = 0;
  // Each tenth takes its size from the distance reached so far, so the parts grow as a weapon
  // flies outward.
  for (int32_t i = 0; i < kFlightSteps; ++i) e += std::hypot(p.x + e * dx, p.y + e * dy) * perStep;
  return {p.x + e * dx, p.y + e * dy};
}

ChipStrike StrikeChipUnder(const MapBox& box, uint32_t mask, int32_t kind) {
  MapHit hit;
  MAP_CHIP* chip = gameMap.CollideBoxWithMap(hit, box, mask).chip;
  if (!chip) return ChipStrike::kNone;
  if (chip->flags & CHIP_BREAKABLE) {
    chip->timer = static_cast<int32_t>((static_cast<uint32_t>(kind) << 16) + kStruckTimerLow);
    return ChipStrike::kBreakable;
  }
  if (chip->flags & CHIP_SEAL) {
    const uint32_t held = chip->flags >> 16;
    if (held != kAttackSealBreaker && held != kAttackSunBlast) {
      // The kind sits in the high 16 bits; the low 16 are kept as they were.
      chip->flags = (static_cast<uint32_t>(kind) << 16) | (chip->flags & 0xffffu);
    }
    return ChipStrike::kSeal;
  }
  return ChipStrike::kOther;
}
