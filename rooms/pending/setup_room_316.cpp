// Stand-in until room 316 is built.
#include "rooms/room_registry.h"

void SetupRoom316() { MarkRoomVisited(316); }
