// Stand-in until room 307 is built.
#include "rooms/room_registry.h"

void SetupRoom307() { MarkRoomVisited(307); }
