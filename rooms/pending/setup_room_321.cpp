// Stand-in until room 321 is built.
#include "rooms/room_registry.h"

void SetupRoom321() { MarkRoomVisited(321); }
