// Stand-in until room 313 is built.
#include "rooms/room_registry.h"

void SetupRoom313() { MarkRoomVisited(313); }
