// Stand-in until room 521 is built.
#include "rooms/room_registry.h"

void SetupRoom521() { MarkRoomVisited(521); }
