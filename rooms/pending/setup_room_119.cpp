// Stand-in until room 119 is built.
#include "rooms/room_registry.h"

void SetupRoom119() { MarkRoomVisited(119); }
