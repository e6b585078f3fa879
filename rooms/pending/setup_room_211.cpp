// Stand-in until room 211 is built.
#include "rooms/room_registry.h"

void SetupRoom211() { MarkRoomVisited(211); }
