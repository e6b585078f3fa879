// Stand-in until room 310 is built.
#include "rooms/room_registry.h"

void SetupRoom310() { MarkRoomVisited(310); }
