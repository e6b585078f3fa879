// Stand-in until room 505 is built.
#include "core/map/room_registry.h"

void SetupRoom505() { MarkRoomVisited(505); }
