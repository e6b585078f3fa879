// Stand-in until room 114 is built.
#include "rooms/room_registry.h"

void SetupRoom114() { MarkRoomVisited(114); }
