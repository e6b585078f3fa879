#pragma once
// The snakes' shots. Each element fires a pair along its own row, one to
// each side, in two stages:
//   BOSS_SNAKE_SHOT   the guide: faint and harmless, it runs ahead along the
//                     row leaving a dotted line of fading copies; it makes
//                     the real shot where it starts.
//   BOSS_SNAKE_SHOT2  the real shot: invisible and inert for 60 frames, then
//                     it shows itself with a sound and runs the guide's course,
//                     hurting the player; nothing stops it, not even walls.
// The variant's bit 0 picks the second look and adds the category a dashing
// player still meets; bit 1 doubles the course from 40 to 80 frames.
#include <cstdint>

#include "core/world/obj_status.h"

// A variant's looks and course.
constexpr int32_t SnakeShotTravel(int32_t variant) { return (variant & 2) ? 80 : 40; }

class BOSS_SNAKE_SHOT : public ESHOT_OBJ {
 public:
  // World position; direction -1 left, +1 right.
  BOSS_SNAKE_SHOT(float worldX, float worldY, int32_t direction, int32_t variant);
  void Update() override;

  float stepX;
};

class BOSS_SNAKE_SHOT2 : public ESHOT_OBJ {
 public:
  static constexpr int32_t kDelay = 60;

  BOSS_SNAKE_SHOT2(float worldX, float worldY, int32_t direction, int32_t variant);
  void Update() override;
  void TestContacts() override;

  float stepX;
};

// The pair an element fires from its place: left with its variant, right
// with bit 0 flipped when bit 1 is set.
void FireSnakeShotPair(float worldX, float worldY, int32_t variant);
