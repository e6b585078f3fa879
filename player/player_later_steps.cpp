// Stand-ins for the starts of weapons and items whose objects belong to
// later modules. Each module moves its definitions into its own file and
// deletes them here. The fire methods set the action, so that the pose and
// the action timer run as they will.
#include "player/my_status.h"
#include "player/weapon_starts.h"

// Knives.
void MY_STATUS::FireKnife() { actionId = 1; }
void MY_STATUS::FireKnifeSide() { actionId = 1; }
void MY_STATUS::FireKnifeUpSide() { actionId = 2; }
void MY_STATUS::FireKnifeUp() { actionId = 3; }
void MY_STATUS::FireKnifeDownSide() { actionId = 4; }
void MY_STATUS::FireKnifeDown() { actionId = 4; }
void MY_STATUS::FireKnifeFollowUp() { actionId = 5; }
void MY_STATUS::FireKnifeFollowUpSide() { actionId = 5; }
void MY_STATUS::FireKnifeLow() { actionId = 6; }

// Cross.
void MY_STATUS::FireCross() { actionId = 4; }
void MY_STATUS::FireCrossUpSide() { actionId = 2; }
void MY_STATUS::FireCrossUp() { actionId = 3; }
void MY_STATUS::FireCrossDown() { actionId = 4; }
void MY_STATUS::FireCrossLow() { actionId = 6; }

// Without an emitter HELIANTHUS never charges.
OBJ_STATUS* SpawnPlasmaEmitter() { return nullptr; }
