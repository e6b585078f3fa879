// Stand-in until room 312 is built.
#include "rooms/room_registry.h"

void SetupRoom312() { MarkRoomVisited(312); }
