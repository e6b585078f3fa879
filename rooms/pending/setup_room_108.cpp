// Stand-in until room 108 is built.
#include "rooms/room_registry.h"

void SetupRoom108() { MarkRoomVisited(108); }
