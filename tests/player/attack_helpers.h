#pragma once
// Small pieces for the attack and damage tests: sprites with a given
// collision word and stack objects that touch the player.
#include <cstdint>

#include "core/world/obj_status.h"
#include "engine/sprite.h"

namespace playertest {

// A started pool sprite carrying the word; its index.
inline uint32_t SpriteWithWord(uint32_t word) {
  const int32_t index = nobra::AllocSprite();
  nobra::InitSpriteAt(index, 300, word, 1);
  return static_cast<uint32_t>(index);
}

// An enemy shot or hazard: its power, position and the knock-back it gives.
struct Shot : ESHOT_OBJ {
  Shot(int32_t damage, float at, Knockback k) {
    power = damage;
    x = at;
    knockbackX = k.x;
    knockbackY = k.y;
    stunFrames = k.stunFrames;
  }
};

// Anything else: a plain object with power and position.
struct Body : OBJ_STATUS {
  Body(int32_t damage, float at) {
    power = damage;
    x = at;
  }
};

}  // namespace playertest
