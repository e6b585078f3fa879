// Stand-in until room 403 is built.
#include "rooms/room_registry.h"

void SetupRoom403() { MarkRoomVisited(403); }
