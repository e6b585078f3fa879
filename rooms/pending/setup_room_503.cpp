// Stand-in until room 503 is built.
#include "rooms/room_registry.h"

void SetupRoom503() { MarkRoomVisited(503); }
