// Stand-ins for the steps of the player's frame that the action, damage and
// weapon modules own. Each of those modules moves its definitions into its
// own file and deletes them here.
#include "player/my_status.h"

// Weapon and item selection.
void MY_STATUS::SelectWeaponAndItem() {}

// Knock-back and the recovery with DASH.
void MY_STATUS::RunKnockback() {}

// Chaining and cancels. Without a cancel the dash is released, as in a
// frame without DASH.
void MY_STATUS::RunActionChain() { ReleaseDash(); }

// Attack start, the plasma and ZONDE holds, item use.
void MY_STATUS::StartAttackOrItem() {}

// The body probe against damage chips.
void MY_STATUS::TestDamageChips() {}

// Knock-back timer, action timer, invulnerability, the body's collision word
// (copied into the picture).
void MY_STATUS::UpdateTimersAndBodyWord() {}

// The stamp attack of the GRAVITY SLIPPERS.
void MY_STATUS::FireStamp() {}

// The FORCE FIELD ram box of a dash frame.
void MY_STATUS::SpawnForceFieldRam() {}

void MY_STATUS::TakeHit(OBJ_STATUS*, uint32_t, uint32_t) {}
