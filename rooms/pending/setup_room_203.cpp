// Stand-in until room 203 is built.
#include "rooms/room_registry.h"

void SetupRoom203() { MarkRoomVisited(203); }
