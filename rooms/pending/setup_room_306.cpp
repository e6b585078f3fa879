// Stand-in until room 306 is built.
#include "rooms/room_registry.h"

void SetupRoom306() { MarkRoomVisited(306); }
