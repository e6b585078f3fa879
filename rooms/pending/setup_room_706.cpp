// Stand-in until room 706 is built.
#include "rooms/room_registry.h"

void SetupRoom706() { MarkRoomVisited(706); }
