// Stand-in until room 404 is built.
#include "rooms/room_registry.h"

void SetupRoom404() { MarkRoomVisited(404); }
