#pragma once
// OBJ_GATE: a barrier tied to timed switches. It is open while the sum of
// its switches' timers is above 0, so one switch resting at -30 can hold
// shut a gate whose other switch is still on. While closed it blocks and
// hurts the player and meets his attacks as an enemy shot would.
#include <cstdint>
#include <span>
#include <vector>

#include "core/world/obj_table.h"
#include "objects/barrier.h"

class OBJ_SWITCH;

// Colour kind of a gate with no switch to follow.
constexpr int32_t kGateLoneColour = 6;

class OBJ_GATE : public Barrier {
 public:
  // The list ends at its first null entry or at its end. The switches are
  // held by handle: one that is gone counts as idle, and a gate whose first
  // switch is gone behaves as one built with none.
  OBJ_GATE(int32_t tileX, int32_t tileY, std::span<OBJ_SWITCH* const> list);
  void Update() override;
  void TestContacts() override;

  bool open() const { return life > 0; }

  std::vector<ObjRef> switches;
};
