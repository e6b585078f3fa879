// Stand-in until room 112 is built.
#include "rooms/room_registry.h"

void SetupRoom112() { MarkRoomVisited(112); }
