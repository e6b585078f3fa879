// Stand-in until room 504 is built.
#include "rooms/room_registry.h"

void SetupRoom504() { MarkRoomVisited(504); }
