#pragma once
// OBJ_HITTARGET: the base of the targets that player attacks switch on or
// strike for a reward (timed switches, colour switches, obelisks, the warp
// switch). After each counted hit they ignore every touch for the attacker's
// re-hit interval, held in `cooldown`.
#include <cstdint>

#include "core/world/obj_status.h"

class OBJ_HITTARGET : public OBJ_STATUS {
 public:
  using OBJ_STATUS::OBJ_STATUS;
  void TestContacts() override;
  int32_t* hitCooldown() override { return &cooldown; }

  int32_t cooldown = 0;
};

// While the cooldown runs it only counts down and no touch is looked for.
// Otherwise each own hit sprite is tested against every hit sprite of every
// object, in table order, and only the target's own OnContact runs: the
// target decides whether the touch counts and then answers the attacker.
void TestHitByObjects(OBJ_HITTARGET& self);

// That walk without the cooldown: self's OnContact for every touch of an own
// hit sprite with a hit sprite of an object. With stopWhen, the walk ends at
// the first touch after which it holds.
void TestOwnContacts(OBJ_STATUS& self, bool (*stopWhen)(const OBJ_STATUS&) = nullptr);

// Attack kinds that turn a switch: slash, stamp, knives, force field, the
// cross's companion and the plasma burst.
bool TurnsSwitch(int32_t attackKind);
