// Stand-in until room 502 is built.
#include "rooms/room_registry.h"

void SetupRoom502() { MarkRoomVisited(502); }
