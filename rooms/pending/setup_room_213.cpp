// Stand-in until room 213 is built.
#include "rooms/room_registry.h"

void SetupRoom213() { MarkRoomVisited(213); }
