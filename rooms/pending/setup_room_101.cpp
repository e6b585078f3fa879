// Stand-in until room 101 is built.
#include "rooms/room_registry.h"

void SetupRoom101() { MarkRoomVisited(101); }
