// Stand-in until room 709 is built.
#include "rooms/room_registry.h"

void SetupRoom709() { MarkRoomVisited(709); }
