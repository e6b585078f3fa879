// Stand-in until room 303 is built.
#include "rooms/room_registry.h"

void SetupRoom303() { MarkRoomVisited(303); }
