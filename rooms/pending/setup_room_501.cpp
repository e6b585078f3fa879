// Stand-in until room 501 is built.
#include "rooms/room_registry.h"

void SetupRoom501() { MarkRoomVisited(501); }
