// Stand-in until room 102 is built.
#include "rooms/room_registry.h"

void SetupRoom102() { MarkRoomVisited(102); }
