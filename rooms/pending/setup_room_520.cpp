// Stand-in until room 520 is built.
#include "rooms/room_registry.h"

void SetupRoom520() { MarkRoomVisited(520); }
