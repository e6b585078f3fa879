// Stand-in until room 516 is built.
#include "rooms/room_registry.h"

void SetupRoom516() { MarkRoomVisited(516); }
