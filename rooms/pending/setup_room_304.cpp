// Stand-in until room 304 is built.
#include "rooms/room_registry.h"

void SetupRoom304() { MarkRoomVisited(304); }
