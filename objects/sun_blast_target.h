#pragma once
// Invisible controllers that a sun blast (attack kind 7) sets going: the
// glass road's controller and the room changers. Their one hit sprite sits on
// the player's picture, moved there every frame, so whatever strikes him
// strikes them; only a sun blast counts, and it starts their event by
// moving state from 0 to 1.
#include <cstdint>

#include "core/world/obj_status.h"

class SunBlastTarget : public OBJ_STATUS {
 public:
  // A controller that gets no sprite is dead from the start.
  SunBlastTarget();
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;

 protected:
  // x, y and the hit sprite onto the player and his picture.
  void FollowPlayer();
};

// state := 1 when other is an attack of kind 7; nothing else.
void StartOnKindSeven(OBJ_STATUS& self, const OBJ_STATUS* other);

// Each own hit sprite against every hit sprite of every object, only self's
// OnContact being called, for as long as state is 0: the walk stops at the
// touch that starts the event.
void TestContactsUntilStarted(OBJ_STATUS& self);
// The same walk, whole, in frames that begin with state 0, is
// TestContactsWhileIdle (core/world/contact_tests.h).
