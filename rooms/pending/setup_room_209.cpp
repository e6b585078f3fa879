// Stand-in until room 209 is built.
#include "rooms/room_registry.h"

void SetupRoom209() { MarkRoomVisited(209); }
