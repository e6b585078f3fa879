// Stand-in until room 515 is built.
#include "rooms/room_registry.h"

void SetupRoom515() { MarkRoomVisited(515); }
