// Stand-in until room 320 is built.
#include "rooms/room_registry.h"

void SetupRoom320() { MarkRoomVisited(320); }
