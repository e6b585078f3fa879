// Stand-in until room 311 is built.
#include "core/map/room_registry.h"

void SetupRoom311() { MarkRoomVisited(311); }
