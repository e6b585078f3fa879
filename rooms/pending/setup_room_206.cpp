// Stand-in until room 206 is built.
#include "rooms/room_registry.h"

void SetupRoom206() { MarkRoomVisited(206); }
