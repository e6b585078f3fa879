// Stand-in until room 319 is built.
#include "rooms/room_registry.h"

void SetupRoom319() { MarkRoomVisited(319); }
