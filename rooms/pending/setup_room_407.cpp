// Stand-in until room 407 is built.
#include "rooms/room_registry.h"

void SetupRoom407() { MarkRoomVisited(407); }
