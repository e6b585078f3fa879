// Stand-in until room 200 is built.
#include "rooms/room_registry.h"

void SetupRoom200() { MarkRoomVisited(200); }
