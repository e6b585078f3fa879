#pragma once
// Puts a player attack into the world without the player swinging it.
#include "player/attack_kind.h"
#include "player/attack_obj.h"

namespace test {

struct AttackSpec {
  ATTACK_KIND kind = kAttackSlash;
  float x = 0, y = 0;  // world position of the box centre
  float halfWidth = 20, halfHeight = 20;
  int32_t frames = 10;  // frames to live
  int32_t power = 100;
};

// The stamp is a SHOTGRAVITY_OBJ; every other kind a SHOTNORMAL_OBJ that
// carries the kind (it marks chips with it and targets read it through
// attackKind()), until the kind's own class is wanted. Both follow the
// player at the offset they start with, as the real ones do. Null when the
// object table or the sprite pool is full.
ATTACK_OBJ* SpawnAttack(const AttackSpec& request);

}  // namespace test
