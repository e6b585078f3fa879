// Stand-in until room 704 is built.
#include "rooms/room_registry.h"

void SetupRoom704() { MarkRoomVisited(704); }
