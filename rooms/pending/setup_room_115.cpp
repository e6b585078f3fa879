// Stand-in until room 115 is built.
#include "rooms/room_registry.h"

void SetupRoom115() { MarkRoomVisited(115); }
