/*
 * Holds the small sums and picture definitions that the objects of this fight share. Attack
 * objects poll the boss's state through a handle each frame, while the sprite helpers turn a point
 * in a picture's own frame into ring plane coordinates, scales and angles. Apart from the sprite
 * table that the definitions fill, nothing here keeps state between calls.
 */
#include "bosses/eternal2/eternal2_parts.h"

#include <cmath>

#include "core/resources/texture_slots.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "guardians/fight_frame.h"
#include "platform/crt_random.h"

// The handle is resolved afresh on each call, so callers need no null check of their own.
int32_t Eternal2State(const ObjRef& boss) {
  const OBJ_STATUS* b = boss.get();
  return b ? b->state : kEternal2Dead;
}

void DefineEternal2Sprites() {
  constexpr uint32_t kMirror = nobra::kMirrorU;
  // The figure's poses, each mirrored once more; then the coffin's block and
  // the ice looks with their mirrors, the ice sword and the smash.
  const RoomSpriteCut cuts[] = {
      {370, 160, 400, 80, 80, 15, 15, 40, 40},
      {371, 240, 400, 80, 80, 15, 15, 28, 40},
      {372, 680, 560, 40, 80, 15, 15, 20, 40},
      {373, 720, 560, 40, 80, 15, 15, 20, 40},
      {374, 760, 560, 60, 80, 15, 15, 30, 40},
      {375, 820, 560, 60, 80, 15, 15, 30, 40},
      {376, 160, 400, 80, 80, 15, 15, 40, 40, kSlotEnemy, kMirror},
      {377, 240, 400, 80, 80, 15, 15, 52, 40, kSlotEnemy, kMirror},
      {378, 680, 560, 40, 80, 15, 15, 20, 40, kSlotEnemy, kMirror},
      {379, 720, 560, 40, 80, 15, 15, 20, 40, kSlotEnemy, kMirror},
      {380, 128, 736, 160, 160, 40, 40, 80, 80, kSlotCommon},
      {381, 288, 736, 80, 80, 16, 16, 40, 40, kSlotCommon},
      {382, 288, 816, 80, 80, 18, 18, 40, 40, kSlotCommon},
      {383, 368, 736, 80, 80, 16, 16, 40, 40, kSlotCommon},
      {384, 368, 816, 80, 80, 20, 20, 40, 40, kSlotCommon},
      {385, 128, 736, 160, 160, 40, 40, 80, 80, kSlotCommon, kMirror},
      {386, 288, 736, 80, 80, 16, 16, 40, 40, kSlotCommon, kMirror},
      {387, 288, 816, 80, 80, 18, 18, 40, 40, kSlotCommon, kMirror},
      {388, 368, 736, 80, 80, 16, 16, 40, 40, kSlotCommon, kMirror},
      {389, 368, 816, 80, 80, 20, 20, 40, 40, kSlotCommon, kMirror},
      {390, 840, 100, 40, 140, 10, 10, 20, 60},
      {391, 80, 320, 80, 160, 10, 10, 40, 42},
  };
  for (const RoomSpriteCut& cut : cuts) DefineRoomSprite(cut);
}

PlanePoint PointOfSprite(const nobra::Sprite& s, float localX, float localY) {
  // Points are row vectors here: rows 0 and 1 carry the local axes with their rotation and scale,
  // row 3 the translation. The result is only as fresh as the sprite's last computed transform.
  const nobra::Matrix& m = s.world;
  return {localX * m.m[0][0] + localY * m.m[1][0] + m.m[3][0], localX * m.m[0][1] + localY * m.m[1][1] + m.m[3][1]};
}

float RingScaleAtPlanePoint(float px, float py) {
  const float r = RingRadius();
  return r > 0 ? std::sqrt(px * px + py * py) / r : 0;
}

float RingAngleAt(float x) {
  const float c = static_cast<float>(RingCircumference());
  // Folding comes first, so x = 1.25 c and x = 0.25 c both give a quarter turn, pi / 2. An empty
  // ring gives 0 instead of a division by zero.
  return c > 0 ? WrapIntoRing(x, c) * kTwoPi / c : 0;
}

int32_t RandomIceLook() {
  // The mirror is drawn before the look. Look 3 with the mirror gives 381 + 3 + 5 = 389; 385, the
  // mirrored block, can't come up.
  const float r = RandUnit();
  return kDefE2IceLook + platform::crtRand() % 4 + (r < 0.5f ? 0 : 5);
}
