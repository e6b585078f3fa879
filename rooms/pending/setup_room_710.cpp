// Stand-in until room 710 is built.
#include "rooms/room_registry.h"

void SetupRoom710() { MarkRoomVisited(710); }
