// Stand-in until room 308 is built.
#include "rooms/room_registry.h"

void SetupRoom308() { MarkRoomVisited(308); }
