// Stand-in until room 410 is built.
#include "rooms/room_registry.h"

void SetupRoom410() { MarkRoomVisited(410); }
