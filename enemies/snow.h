#pragma once
// The snowball: a glowing ball, sized by its HP, that lies still until the
// player comes within 200 pixels and then rolls after him. An attack breaks
// it into two of its remaining HP, which scatter away from the player and
// chase him in turn; at 70 HP or less it bursts. The player's body sends it
// rolling back along its heading.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

class ENE_SNOW : public WithHitTimers<OBJ_STATUS> {
 public:
  // hp 0: a new 300-HP snowball dormant on tile (a, b). Otherwise a piece of
  // a broken one with that HP at world point (a, b), already rolling away.
  ENE_SNOW(float a, float b, int32_t hp);
  ~ENE_SNOW() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // The direction it rolls back along, in radians, fixed when it is made.
  float heading = 0;
  uint32_t haloSprite = 0;
  uint32_t lightSprite = 0;
  int32_t pulseCounter = 0;
};

// The constructor's start that the final area's snowball shares, once x, y
// and life are set: the box of its HP, the glowing picture sized by its HP
// and turning slowly, and its heading, away from the player give or take a
// quarter turn. False, with the ball ended, when the pool is full.
bool StartSnowball(OBJ_STATUS& ball, float& heading);
// The frame of a snowball's life that the final area's snowball shares: at
// 70 HP or less it bursts; broken (state 255) it ends and split makes its
// pieces; otherwise its flash runs, it wakes (state 1) once the player is
// within 200 pixels the short way round, rolls, and its picture follows,
// sized by its HP. False when it ended this frame.
bool StepSnowball(OBJ_STATUS& ball, float heading, void (*split)(OBJ_STATUS& ball));
