// Stand-in until room 120 is built.
#include "rooms/room_registry.h"

void SetupRoom120() { MarkRoomVisited(120); }
