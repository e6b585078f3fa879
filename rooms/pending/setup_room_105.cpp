// Stand-in until room 105 is built.
#include "rooms/room_registry.h"

void SetupRoom105() { MarkRoomVisited(105); }
