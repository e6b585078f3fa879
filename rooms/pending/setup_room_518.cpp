// Stand-in until room 518 is built.
#include "rooms/room_registry.h"

void SetupRoom518() { MarkRoomVisited(518); }
