#pragma once
// The hit flash and the hit cooldown of a class that the player's attacks
// strike (enemies, guardians, bosses). The shared contact tests and
// reactions reach them through OBJ_STATUS::hitTimers(), so a class keeps
// them wherever it likes among its fields and nothing reads them by
// position.
#include <cstdint>

struct HitTimers {
  // Frames left of the hit flash. A negative count is a deflect flash and
  // counts up to 0.
  int32_t flashFrames = 0;
  // Frames in which further player attacks are ignored; a hit sets it to the
  // attack's re-hit interval (the attack object's life).
  int32_t hitCooldown = 0;
};

// A base class with the two timers as plain fields of the class:
//   class ENE_EYE : public WithHitTimers<OBJ_STATUS> { ... };
// Inside such a class `hitCooldown` names the field; code that holds only an
// OBJ_STATUS still calls hitCooldown() or hitTimers().
template <class Base>
class WithHitTimers : public Base, public HitTimers {
 public:
  using Base::Base;
  using HitTimers::hitCooldown;
  HitTimers* hitTimers() override { return this; }
};
