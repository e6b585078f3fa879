#pragma once
// BOSS_OBSERVER_DEAD: the still figure of the observer in room 103 while
// time stands still, with the observer's segment (43) floating above it.
// Once the player has taken the segment it says one last line, and then
// nothing more, on this visit or any later one. Nothing touches it.
#include <cstdint>

#include "core/world/obj_status.h"

constexpr int32_t kDefObserverRemains = 370;
constexpr int32_t kObserverSegment = 43;

// Cuts the still figure from the enemy picture.
void DefineObserverRemainsSprite();

class BOSS_OBSERVER_DEAD : public OBJ_STATUS {
 public:
  // `state` 1: it has spoken, or the segment was already taken when the
  // room was entered. `counter`: updates since the segment was taken.
  BOSS_OBSERVER_DEAD(float tileX, float tileY);
  void Update() override;
};
