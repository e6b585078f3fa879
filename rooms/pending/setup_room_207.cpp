// Stand-in until room 207 is built.
#include "rooms/room_registry.h"

void SetupRoom207() { MarkRoomVisited(207); }
