/*
 * Works out headings and steps for thrown weapons, passes attack kinds to chips, and keeps
 * invisible sprites on the player's body. StartAtPlayerBody must succeed before FollowPlayerBody
 * or AddHitCircle is called, because both use obj.mainSprite without a check. The hit circle is a
 * child of that sprite, so moving the main sprite carries it along. A sprite index of 0 means that
 * none could be allocated.
 */
#include "player/weapon_parts.h"

#include <cmath>

#include "core/world/obj_status.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kFlightSteps = 10;
constexpr uint32_t kStruckTimerLow = 0xffff;
constexpr int32_t kDefHitCircle = 300;

void PlaceAtBody(nobra::Sprite& s, OBJ_STATUS& obj, float depth) {
  obj.x = gamePlayer.hurtProbe.x;
  obj.y = gamePlayer.hurtProbe.y;
  const RingPoint at = gameMap.ProjectToRing(obj.x, obj.y);
  s.pos = {at.screenX, at.screenY, depth};
  s.scale = {at.scale, at.scale};
  SetSpriteAngle(s, at.angle);
  nobra::ComputeSpriteTransform(s, true);
}

}  // namespace

float ThrowAngle(const MY_STATUS& player, float f) {
  const float side = (player.moveFlags & kMoveFacingLeft) ? 1.0f : -1.0f;
  // Facing right, side is -1 and f = 1/2 gives ringAngle itself, straight away from the ring
  // centre.
  return player.ringAngle + kPi + side * kTwoPi * f;
}

PlanePoint ScreenStraightStep(PlanePoint p, float heading, float speed) {
  const float dx = std::sin(heading);
  const float dy = std::cos(heading);
  // This is a tenth of the step divided by radius; the distance from the centre in the loop scales
  // it, giving speed / 10 at distance radius.
  const float perStep = speed / (kFlightSteps * gameMap.radius);
  float e = 0;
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
      // Only the high half changes, so the class bits in the low half survive.
      chip->flags = (static_cast<uint32_t>(kind) << 16) | (chip->flags & 0xffffu);
    }
    return ChipStrike::kSeal;
  }
  return ChipStrike::kOther;
}

bool StartAtPlayerBody(OBJ_STATUS& obj, uint32_t word, float depth) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    obj.alive = 0;
    return false;
  }
  obj.mainSprite = static_cast<uint32_t>(index);
  nobra::InitSpriteAt(index, kDefHitCircle, word, 0);
  PlaceAtBody(nobra::SpritePool[index], obj, depth);
  return true;
}

void FollowPlayerBody(OBJ_STATUS& obj, float depth) { PlaceAtBody(nobra::SpritePool[obj.mainSprite], obj, depth); }

bool AddHitCircle(OBJ_STATUS& obj, uint32_t word, float radius) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    obj.alive = 0;
    return false;
  }
  obj.hitSprites[0] = static_cast<uint32_t>(index);
  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSpriteAt(index, kDefHitCircle, word, 0);
  nobra::Sprite& s = nobra::SpritePool[index];
  s.parent = static_cast<int32_t>(obj.mainSprite);
  // The scale is relative to the main sprite, whose ring scale turns it into world pixels.
  s.scale = {radius, radius};
  nobra::ComputeSpriteTransform(s, true);
  return true;
}
