// Stand-in until room 210 is built.
#include "rooms/room_registry.h"

void SetupRoom210() { MarkRoomVisited(210); }
