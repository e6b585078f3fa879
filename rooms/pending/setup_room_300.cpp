// Stand-in until room 300 is built.
#include "rooms/room_registry.h"

void SetupRoom300() { MarkRoomVisited(300); }
