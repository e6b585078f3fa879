// Stand-in until room 500 is built.
#include "rooms/room_registry.h"

void SetupRoom500() { MarkRoomVisited(500); }
