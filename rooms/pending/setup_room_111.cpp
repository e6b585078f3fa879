// Stand-in until room 111 is built.
#include "rooms/room_registry.h"

void SetupRoom111() { MarkRoomVisited(111); }
