// Stand-in until room 401 is built.
#include "rooms/room_registry.h"

void SetupRoom401() { MarkRoomVisited(401); }
