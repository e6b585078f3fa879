// Stand-in until room 705 is built.
#include "rooms/room_registry.h"

void SetupRoom705() { MarkRoomVisited(705); }
