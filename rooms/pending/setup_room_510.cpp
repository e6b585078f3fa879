// Stand-in until room 510 is built.
#include "rooms/room_registry.h"

void SetupRoom510() { MarkRoomVisited(510); }
