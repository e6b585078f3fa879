// Stand-in until room 405 is built.
#include "rooms/room_registry.h"

void SetupRoom405() { MarkRoomVisited(405); }
