// Stand-in until room 100 is built.
#include "rooms/room_registry.h"

void SetupRoom100() { MarkRoomVisited(100); }
