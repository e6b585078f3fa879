// Stand-in until room 107 is built.
#include "rooms/room_registry.h"

void SetupRoom107() { MarkRoomVisited(107); }
