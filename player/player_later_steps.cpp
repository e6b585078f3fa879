// Stand-ins for the starts of weapons and items whose objects belong to
// later modules. Each module moves its definitions into its own file and
// deletes them here. The fire methods set the action, so that the pose and
// the action timer run as they will.
#include "player/my_status.h"
#include "player/weapon_starts.h"

// SEAL BREAKER's blast, from the action timer.
void MY_STATUS::FireSealBreaker() {}

// The FORCE FIELD ram box of a dash frame.
void MY_STATUS::SpawnForceFieldRam() {}

void SpawnZondeField() {}
void SpawnRecoverEffect() {}
void SpawnSunBlast() {}
void SpawnNeedleEffect() {}
