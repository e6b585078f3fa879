// Stand-in until room 412 is built.
#include "rooms/room_registry.h"

void SetupRoom412() { MarkRoomVisited(412); }
