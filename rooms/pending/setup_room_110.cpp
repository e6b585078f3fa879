// Stand-in until room 110 is built.
#include "rooms/room_registry.h"

void SetupRoom110() { MarkRoomVisited(110); }
