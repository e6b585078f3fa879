// Stand-in until room 109 is built.
#include "rooms/room_registry.h"

void SetupRoom109() { MarkRoomVisited(109); }
