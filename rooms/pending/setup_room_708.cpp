// Stand-in until room 708 is built.
#include "rooms/room_registry.h"

void SetupRoom708() { MarkRoomVisited(708); }
