#pragma once
// The contact test of the closed barriers (timed gates, colour gates, the
// one-way gate) and of fire walls.
//
// Barriers do not react to what touches them; they hand themselves to it, so
// a player attack meets a barrier as it would an enemy shot. The player is
// tested by box, not by shape: his picture's collision word must meet both
// halves of the barrier's word, and his moveBox must overlap the barrier's
// half box.
#include <cstdint>

#include "core/world/obj_status.h"

// Enemy shot, dash-proof and shock; meets the player's body and attacks.
constexpr uint32_t kWordBarrier = 0x30228;

// The gates: a barrier stands on the centre of a tile and shows only the
// decorations it hangs on its main sprite.
class Barrier : public ESHOT_OBJ {
 protected:
  Barrier() : ESHOT_OBJ(1) {}
  // Its knock-back, power 1 and its main sprite, the hit circle at
  // scaleFactor times the ring scale (made fully transparent when hidden).
  // False, with the barrier dead and the error raised, when the pool had no
  // sprite.
  bool StartBarrier(float tileX, float tileY, Knockback knock, float scaleFactor, bool hidden);
};

// Every object whose hit sprite touches one of the barrier's gets the
// barrier's OnContact call.
void HandBarrierToObjects(ESHOT_OBJ& self);

// The player's word and box against the object's half box.
bool PlayerBoxTouches(const OBJ_STATUS& self);

// The closed gate's whole test: objects first, then the player, who is
// knocked up hard when his box centre lies above the barrier's centre and
// softly when level with or below it, and takes the barrier's hit.
void TestBarrierContacts(ESHOT_OBJ& self);

// Knock-back y speed the player gets from a barrier whose centre is at
// barrierY: hard from above, soft from level or below.
float BarrierKnockY(float barrierY, float playerBoxY);
