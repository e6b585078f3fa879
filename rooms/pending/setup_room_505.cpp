// Stand-in until room 505 is built.
#include "rooms/room_registry.h"

void SetupRoom505() { MarkRoomVisited(505); }
