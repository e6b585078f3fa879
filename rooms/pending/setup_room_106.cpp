// Stand-in until room 106 is built.
#include "rooms/room_registry.h"

void SetupRoom106() { MarkRoomVisited(106); }
