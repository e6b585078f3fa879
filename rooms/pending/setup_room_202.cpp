// Stand-in until room 202 is built.
#include "rooms/room_registry.h"

void SetupRoom202() { MarkRoomVisited(202); }
