// Stand-in until room 117 is built.
#include "rooms/room_registry.h"

void SetupRoom117() { MarkRoomVisited(117); }
