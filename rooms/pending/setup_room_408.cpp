// Stand-in until room 408 is built.
#include "rooms/room_registry.h"

void SetupRoom408() { MarkRoomVisited(408); }
