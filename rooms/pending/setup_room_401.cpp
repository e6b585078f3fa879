// Stand-in until room 401 is built.
#include "core/map/room_registry.h"

void SetupRoom401() { MarkRoomVisited(401); }
