// Stand-in until room 511 is built.
#include "rooms/room_registry.h"

void SetupRoom511() { MarkRoomVisited(511); }
