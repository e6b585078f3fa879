// Stand-in until room 712 is built.
#include "rooms/room_registry.h"

void SetupRoom712() { MarkRoomVisited(712); }
