// Stand-in until room 204 is built.
#include "rooms/room_registry.h"

void SetupRoom204() { MarkRoomVisited(204); }
