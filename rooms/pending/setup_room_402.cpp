// Stand-in until room 402 is built.
#include "rooms/room_registry.h"

void SetupRoom402() { MarkRoomVisited(402); }
